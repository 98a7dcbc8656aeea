#pragma once
#include <optional>
#include <string>

namespace eng::sdl {

// The size a picture file claims in its header, read before anything is decoded: a
// header may claim 30000 x 30000 pixels in a file of a few bytes, and the decoder would
// take gigabytes before it finds the data missing.
struct PictureSize {
    long width = 0, height = 0;
};

class PictureHeader {
public:
    // The largest side the game decodes; pictures are drawn a few hundred pixels wide.
    static constexpr long kMaxSide = 4096;

    // The size from a PNG's or a JPEG's header; none for other formats or a header cut short.
    static std::optional<PictureSize> read(const std::string& path);
    // Why the picture at `path` must not be decoded, or empty when it may be.
    static std::string refusal(const std::string& path);
};

}  // namespace eng::sdl
