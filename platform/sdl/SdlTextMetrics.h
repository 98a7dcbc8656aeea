#pragma once
#include <string>
#include <unordered_map>

#include "engine/backend/Backends.h"

namespace eng::sdl {

class Font;

// Line widths in the shipped font: measured once per text at a reference size and
// scaled, so the engine's wrapping and shrinking agree with what the renderer draws.
class SdlTextMetrics : public TextMetrics {
public:
    explicit SdlTextMetrics(Font& font) : font_(font) {}
    float lineWidth(std::string_view utf8, float fontSize) override;

    static constexpr int kReferencePixels = 100;

private:
    Font& font_;
    std::unordered_map<std::string, int> widths_;  // text -> width at the reference size
};

}  // namespace eng::sdl
