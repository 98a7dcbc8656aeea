#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace eng::sdl {

class Font;

// Where the ink of a line of text lies, from the glyphs the shipped font really draws:
// accents above capitals, descenders, side bearings. For checks that text keeps inside its
// box and clear of its neighbours; the renderer does not need it.
class TextInk {
public:
    // In em, relative to the line's glyph box (advance width by the font's full height,
    // the box the renderer places); an empty line has no ink.
    struct Line {
        float boxWidth = 0, boxHeight = 0;
        bool empty = true;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Per column of the reference rendering (kReferencePixels per em, from the box's
        // left), the ink's top and bottom in em; a column without ink has top > bottom.
        std::vector<float> top, bottom;
    };

    explicit TextInk(Font& font) : font_(font) {}
    const Line& line(const std::string& utf8);

    static constexpr int kReferencePixels = 200;

private:
    Font& font_;
    std::unordered_map<std::string, Line> lines_;
};

}  // namespace eng::sdl
