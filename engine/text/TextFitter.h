#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextFit.h"

namespace eng {

class Label;
class TextMetrics;

// Breaks a label's text into lines and picks the largest size, between minFontSize and
// fontSize, at which every line fits the box's width and the lines together its height
// (a line is fontSize high). "\n" always breaks; with wrap, lines also break at spaces.
// A text that fits nowhere gets minFontSize. A label that shows its spaces is fitted (and
// drawn) with each space as kVisibleSpace.
class TextFitter {
public:
    static constexpr const char* kVisibleSpace = "\u00B7";  // a middle dot
    static std::string withVisibleSpaces(std::string_view text);

    static const TextFit& fit(const Label& label, float width, float height, TextMetrics& metrics);
    static std::vector<std::string> breakLines(std::string_view text, float fontSize, bool wrap,
                                               float width, TextMetrics& metrics);
    static bool fits(const std::vector<std::string>& lines, float fontSize, float width,
                     float height, TextMetrics& metrics);
};

}  // namespace eng
