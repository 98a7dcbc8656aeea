#pragma once
#include <string>
#include <vector>

namespace eng {

class TextMetrics;

// A label's text broken into lines at the size that fits its box. Labels keep the last one,
// so unchanged labels are not measured again every frame.
struct TextFit {
    std::vector<std::string> lines;
    float fontSize = 0;
    // What it was computed from.
    std::string text;
    float requestedSize = -1, minSize = 0, width = -1, height = -1;
    bool wrap = false, shrink = false, showSpaces = false;
    const TextMetrics* metrics = nullptr;
};

}  // namespace eng
