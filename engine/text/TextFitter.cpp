/*
 * Turns a label's text into the lines and font size to draw, and keeps the result in the label
 * until an input changes. Fitting goes by trial: the text is broken at a candidate size, and those
 * lines are checked against the box at that same size. The requested size is tried first, then the
 * minimum; a binary search between them runs only when the first fails and the second fits.
 */
#include "engine/text/TextFitter.h"

#include <algorithm>
#include <memory>

#include "engine/backend/Backends.h"
#include "engine/components/Label.h"
#include "engine/text/TextPlacement.h"

namespace eng {
namespace {

// Room for rounding in the measured widths.
constexpr float kSlack = 0.01f;

// Greedy: a word joins the line while the result still fits. A word wider than the box gets a line
// of its own and is never split, so it is left to fits() to reject that size.
void wrapParagraph(std::string_view para, float size, float width, TextMetrics& m,
                   std::vector<std::string>& out) {
    std::string line;
    size_t i = 0;
    // The <= lets an empty paragraph through once; it still yields one empty line, which keeps
    // blank lines in the text.
    while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        if (sp == std::string_view::npos) sp = para.size();
        std::string_view word = para.substr(i, sp - i);
        if (line.empty()) {
            line = word;
        } else {
            std::string tryLine = line + " " + std::string(word);
            if (m.lineWidth(tryLine, size) <= width + kSlack) {
                line = std::move(tryLine);
            } else {
                out.push_back(std::move(line));
                line = word;
            }
        }
        i = sp + 1;
    }
    out.push_back(std::move(line));
}

}  // namespace

// Gives one line more than there are line breaks when wrap is off, so "a\n" gives "a" and an empty
// line. The width matters only with wrap.
std::vector<std::string> TextFitter::breakLines(std::string_view text, float size, bool wrap,
                                                float width, TextMetrics& m) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
        if (wrap)
            wrapParagraph(para, size, width, m, out);
        else
            out.emplace_back(para);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

bool TextFitter::fits(const std::vector<std::string>& lines, float size, float width, float height,
                      TextMetrics& m) {
    // Lines count by their pitch, not their font size: three lines at size 20 need 3 * 20 * 1.25 =
    // 75 units.
    if (static_cast<float>(lines.size()) * size * kLinePitch > height + kSlack) return false;
    for (auto& l : lines)
        if (m.lineWidth(l, size) > width + kSlack) return false;
    return true;
}

std::string TextFitter::withVisibleSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ')
            out += kVisibleSpace;
        else
            out += c;
    }
    return out;
}

const TextFit& TextFitter::fit(const Label& label, float width, float height, TextMetrics& m) {
    if (!label.fit_.fit) label.fit_.fit = std::make_unique<TextFit>();
    TextFit& f = *label.fit_.fit;
    // Every input of the fit is compared here and stored below; a new one must go in both places,
    // or a stale fit is returned. A fresh TextFit has null metrics, so it never matches.
    if (f.metrics == &m && f.text == label.text && f.requestedSize == label.fontSize &&
        f.minSize == label.minFontSize && f.width == width && f.height == height &&
        f.wrap == label.wrap && f.shrink == label.shrinkToFit && f.showSpaces == label.showSpaces &&
        f.rim == label.rim)
        return f;
    f.metrics = &m;
    f.text = label.text;
    f.requestedSize = label.fontSize;
    f.minSize = label.minFontSize;
    f.width = width;
    f.height = height;
    f.wrap = label.wrap;
    f.shrink = label.shrinkToFit;
    f.showSpaces = label.showSpaces;
    f.rim = label.rim;
    const bool marked = label.showSpaces && label.text.find(' ') != std::string::npos;
    const std::string shownText = marked ? withVisibleSpaces(label.text) : std::string();
    const std::string& text = marked ? shownText : label.text;
    // A rim grows the glyphs by its width all round, and its shadow by its drop below.
    const float rimX = 2 * label.rim.width, rimY = label.rim.width > 0 ? 2 * label.rim.width + label.rim.drop : 0;
    // Rim measures are in em, so the room they take shrinks with the size: a rim of 0.05 at size
    // 40 takes 2 * 0.05 * 40 = 4 units off the width.
    auto breakAt = [&](float size) { return breakLines(text, size, label.wrap, width - rimX * size, m); };
    auto fitsAt = [&](const std::vector<std::string>& lines, float size) {
        return fits(lines, size, width - rimX * size, height - rimY * size, m);
    };

    float top = label.fontSize;
    f.fontSize = top;
    f.lines = breakAt(top);
    // A minimum above the requested size must not enlarge the text.
    float bottom = std::min(label.minFontSize, top);
    if (!label.shrinkToFit || text.empty() || fitsAt(f.lines, top)) return f;

    auto lowLines = breakAt(bottom);
    if (!fitsAt(lowLines, bottom)) {
        f.fontSize = bottom;
        f.lines = std::move(lowLines);
        return f;
    }
    // Largest fitting size to within a quarter unit; wrapping makes the fit nearly, not
    // strictly, monotonic in the size, so the kept answer is always one that was checked.
    float lo = bottom, hi = top;
    std::vector<std::string> best = std::move(lowLines);
    // lo has been checked to fit and hi to fail, and best holds the lines for lo. From 10 to 40
    // the gap of 30 falls to about 0.23 in seven halvings.
    while (hi - lo > 0.25f) {
        float mid = (lo + hi) / 2;
        auto lines = breakAt(mid);
        if (fitsAt(lines, mid)) {
            lo = mid;
            best = std::move(lines);
        } else {
            hi = mid;
        }
    }
    f.fontSize = lo;
    f.lines = std::move(best);
    return f;
}

}  // namespace eng
