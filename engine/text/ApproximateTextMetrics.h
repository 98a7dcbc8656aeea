#pragma once
#include <string_view>

#include "engine/backend/Backends.h"

namespace eng {

// Text metrics without a font: a fixed advance per code point (0.56 em, wider for capitals
// and Cyrillic), close enough to the shipped font for layout decisions in headless runs.
// The runtime falls back on it when the front end gives no metrics.
class ApproximateTextMetrics : public TextMetrics {
public:
    float lineWidth(std::string_view utf8, float fontSize) override;
};

}  // namespace eng
