#include "tests/support/TextFitCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/backend/Geometry.h"
#include "engine/text/TextPlacement.h"
#include "platform/sdl/TextInk.h"

namespace TextFitCheck {
namespace {

constexpr float kTolerance = 0.5f;  // rounding of sizes and positions
constexpr float kScreenW = eng::kDesignWidth, kScreenH = eng::kDesignHeight;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
};

Box unite(const Box& a, const Box& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Box intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool within(const Box& inner, const Box& outer, float tolerance = kTolerance) {
    return inner.x0 >= outer.x0 - tolerance && inner.y0 >= outer.y0 - tolerance && inner.x1 <= outer.x1 + tolerance &&
           inner.y1 <= outer.y1 + tolerance;
}

// The axis-aligned box around a rectangle once transformed.
Box mapped(const eng::Affine& m, const eng::Rect& r) {
    const eng::Vec2 corners[] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (auto c : corners) {
        auto p = m.apply(c);
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    return b;
}

float scaleOf(const eng::Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// Distance between two boxes; negative when they overlap (by how much, at the least).
float gap(const Box& a, const Box& b) {
    const float dx = std::max(b.x0 - a.x1, a.x0 - b.x1), dy = std::max(b.y0 - a.y1, a.y0 - b.y1);
    if (dx < 0 && dy < 0) return std::max(dx, dy);
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
}

// How far `inner` keeps inside the rounded rectangle `outer` (corner radius `radius`): the
// least distance from any of its corners or edges to the outline; negative outside.
float depthInside(const Box& inner, const Box& outer, float radius) {
    float depth = std::min({inner.x0 - outer.x0, inner.y0 - outer.y0, outer.x1 - inner.x1, outer.y1 - inner.y1});
    radius = std::min({radius, outer.w() / 2, outer.h() / 2});
    if (radius <= 0) return depth;
    const eng::Vec2 corners[] = {{inner.x0, inner.y0}, {inner.x1, inner.y0}, {inner.x0, inner.y1}, {inner.x1, inner.y1}};
    for (auto p : corners) {
        // The centre of the curve nearest this corner.
        const float cx = p.x < (outer.x0 + outer.x1) / 2 ? outer.x0 + radius : outer.x1 - radius;
        const float cy = p.y < (outer.y0 + outer.y1) / 2 ? outer.y0 + radius : outer.y1 - radius;
        const bool inCurve = (p.x < outer.x0 + radius || p.x > outer.x1 - radius) &&
                             (p.y < outer.y0 + radius || p.y > outer.y1 - radius);
        if (inCurve) depth = std::min(depth, radius - std::hypot(p.x - cx, p.y - cy));
    }
    return depth;
}

bool visible(const eng::DrawItem& item) {
    if (item.color.a < 0.05f || item.kind == eng::DrawItem::Kind::Layer) return false;
    if (item.kind == eng::DrawItem::Kind::Text) return !item.lines.empty() && item.fontSize > 0;
    return item.rect.w > 0 && item.rect.h > 0;
}

// A full-screen rectangle starts a layer: a screen's background, or the dimmer behind a
// window. Texts keep clear of what shares their layer; the window's texts are not measured
// against the screen seen dimly behind it.
bool startsLayer(const eng::DrawItem& item) {
    if (item.kind != eng::DrawItem::Kind::Rect || item.color.a < 0.3f || item.outline > 0) return false;
    const Box b = mapped(item.transform, item.rect);
    return b.x0 <= 0 && b.y0 <= 0 && b.x1 >= kScreenW && b.y1 >= kScreenH;
}

bool opaque(const eng::DrawItem& item) {
    return item.kind == eng::DrawItem::Kind::Rect && item.color.a >= 0.98f && item.outline <= 0;
}

std::string quoted(const eng::DrawItem& text) {
    std::string s;
    for (const auto& l : text.lines) s += (s.empty() ? "" : " / ") + l;
    return "\"" + s + "\"";
}

std::string num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

struct TextInkBoxes {
    std::vector<Box> lines;  // item units, before the transform; empty boxes for blank lines
    std::vector<eng::Rect> glyphBoxes;
    Box all;                 // on screen
};

// The least vertical room between the ink of two lines where they stand over each other
// (within `reach` either side), in item units: the accent of a capital against the
// descender above it.
float inkGap(const eng::sdl::TextInk::Line& above, const eng::Rect& a, const eng::sdl::TextInk::Line& below,
             const eng::Rect& b, float em, float rim, float drop) {
    const float per = em / eng::sdl::TextInk::kReferencePixels;  // item units per column
    const float reach = rim + 1;
    float least = 1e9f;
    for (size_t cb = 0; cb < below.top.size(); ++cb) {
        if (below.top[cb] > below.bottom[cb]) continue;
        const float x = b.x + cb * per;
        const float topB = b.y + below.top[cb] * em - rim;
        const long from = std::lround((x - reach - a.x) / per), to = std::lround((x + reach - a.x) / per);
        for (long ca = std::max(0L, from); ca <= to && ca < static_cast<long>(above.bottom.size()); ++ca) {
            if (above.top[ca] > above.bottom[ca]) continue;
            least = std::min(least, topB - (a.y + above.bottom[ca] * em + rim + drop));
        }
    }
    return least;
}

TextInkBoxes inkOf(const eng::DrawItem& item, eng::sdl::TextInk& ink) {
    TextInkBoxes out;
    const float em = item.fontSize;
    const float rim = item.rim.width * em, drop = item.rim.width > 0 ? item.rim.drop * em : 0;
    for (size_t i = 0; i < item.lines.size(); ++i) {
        const auto& m = ink.line(item.lines[i]);
        if (m.empty) {
            out.lines.push_back({});
            continue;
        }
        const eng::Rect g = eng::lineGlyphBox(item, i, m.boxWidth * em, m.boxHeight * em);
        out.glyphBoxes.resize(i + 1);
        out.glyphBoxes[i] = g;
        Box b{g.x + m.x0 * em - rim, g.y + m.y0 * em - rim, g.x + m.x1 * em + rim, g.y + m.y1 * em + rim + drop};
        out.lines.push_back(b);
        out.all = unite(out.all, mapped(item.transform, {b.x0, b.y0, b.w(), b.h()}));
    }
    return out;
}

// Where an item shows on screen: its box, cut by its clip.
Box shownBox(const eng::DrawItem& item) {
    Box b = mapped(item.transform, item.rect);
    if (item.hasClip) b = intersect(b, {item.clip.x, item.clip.y, item.clip.x + item.clip.w, item.clip.y + item.clip.h});
    return b;
}

void checkText(const eng::DrawList& frame, size_t t, eng::sdl::TextInk& ink, std::vector<std::string>& out) {
    const eng::DrawItem& text = frame.items[t];
    const TextInkBoxes inkBoxes = inkOf(text, ink);
    const Box& ink0 = inkBoxes.all;
    if (ink0.empty()) return;
    if (text.hasClip) {
        const Box clip{text.clip.x, text.clip.y, text.clip.x + text.clip.w, text.clip.y + text.clip.h};
        if (!within(ink0, clip, 0)) return;  // scrolled partly out of its list
    }
    const auto& items = frame.items;
    // Hidden under something opaque: not seen, not checked.
    for (size_t j = t + 1; j < items.size(); ++j)
        if (opaque(items[j]) && visible(items[j]) && within(ink0, shownBox(items[j]), 0)) return;
    size_t layerEnd = t + 1;
    while (layerEnd < items.size() && !startsLayer(items[layerEnd])) ++layerEnd;

    const std::string name = quoted(text);
    auto report = [&](const std::string& what) { out.push_back(name + " " + what); };

    // In its box.
    const Box box = mapped(text.transform, text.rect);
    if (!within(ink0, box)) {
        report("leaves its box (" + num(box.x0) + "," + num(box.y0) + " " + num(box.w()) + "x" + num(box.h()) +
               ") by " + num(-depthInside(ink0, box, 0)) + " units");
    }
    // Centred.
    if (text.align == eng::TextAlign::Centre) {
        const float off = (ink0.x0 + ink0.x1) / 2 - (box.x0 + box.x1) / 2;
        // The font's side bearings move the ink a little (a "1" leans right); more is layout.
        if (std::fabs(off) > std::max(3.0f, 0.06f * text.fontSize * scaleOf(text.transform)))
            report("is " + num(off) + " units off the centre of its box");
    }
    // Wrapped lines clear of each other.
    for (size_t i = 1; i < inkBoxes.lines.size(); ++i) {
        if (inkBoxes.lines[i - 1].empty() || inkBoxes.lines[i].empty()) continue;
        const float rim = text.rim.width * text.fontSize, drop = text.rim.width > 0 ? text.rim.drop * text.fontSize : 0;
        const float space = inkGap(ink.line(text.lines[i - 1]), inkBoxes.glyphBoxes[i - 1], ink.line(text.lines[i]),
                                   inkBoxes.glyphBoxes[i], text.fontSize, rim, drop);
        if (space < kLineGap * text.fontSize)
            report("has lines " + num(space) + " units apart (line " + std::to_string(i + 1) + ")");
    }

    // Everything drawn before the opaque face the text sits on is covered by that face.
    size_t first = 0;
    for (size_t j = t; j-- > 0;)
        if (startsLayer(items[j]) || (opaque(items[j]) && visible(items[j]) && within(ink0, shownBox(items[j])))) {
            first = j;
            break;
        }
    // A shape in the very colour of that face (a band's squared-off corner) is the face too.
    auto sameAsFace = [&](const eng::DrawItem& other) {
        const eng::DrawItem& face = items[first];
        const auto& a = face.color;
        const auto& b = other.color;
        return first != 0 && opaque(face) && other.kind == eng::DrawItem::Kind::Rect && std::fabs(a.r - b.r) < 0.01f &&
               std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f && std::fabs(a.a - b.a) < 0.01f;
    };
    const Box screen{0, 0, kScreenW, kScreenH};
    if (depthInside(ink0, screen, 0) < kClearance - kTolerance)
        report("is " + num(depthInside(ink0, screen, 0)) + " units from the edge of the screen");
    for (size_t j = first; j < layerEnd; ++j) {
        if (j == t || !visible(items[j])) continue;
        const eng::DrawItem& other = items[j];
        if (j != first && sameAsFace(other)) continue;
        Box shown = other.kind == eng::DrawItem::Kind::Text ? inkOf(other, ink).all : shownBox(other);
        if (other.kind == eng::DrawItem::Kind::Text && other.hasClip)
            shown = intersect(shown, shownBox(other));
        if (shown.empty()) continue;
        if (other.kind != eng::DrawItem::Kind::Text && within(ink0, shown)) {
            // The face it is drawn on: clear of its edge, rounded corners included.
            const float scale = scaleOf(other.transform);
            Box face = shown;
            if (other.outline > 0) {
                const float o = other.outline * scale;
                face = {face.x0 + o, face.y0 + o, face.x1 - o, face.y1 - o};
            }
            const float radius = std::max(0.0f, other.cornerRadius * scale - (other.outline > 0 ? other.outline * scale : 0));
            const float depth = depthInside(ink0, face, radius);
            if (depth < kClearance - kTolerance)
                report("is " + num(depth) + " units from the edge of the face it is drawn on (" + num(face.x0) + "," +
                       num(face.y0) + " " + num(face.w()) + "x" + num(face.h()) + ")");
            continue;
        }
        const float g = gap(ink0, shown);
        if (g < kClearance - kTolerance) {
            const std::string what = other.kind == eng::DrawItem::Kind::Text ? "the text " + quoted(other)
                                     : other.kind == eng::DrawItem::Kind::Picture ? "the picture " + other.picture
                                                                                  : "a shape";
            report("is " + num(g) + " units from " + what + " at " + num(shown.x0) + "," + num(shown.y0) + " " +
                   num(shown.w()) + "x" + num(shown.h()));
        }
    }
}

}  // namespace

std::vector<std::string> problems(const eng::DrawList& frame, eng::sdl::TextInk& ink) {
    std::vector<std::string> out;
    for (size_t t = 0; t < frame.items.size(); ++t)
        if (frame.items[t].kind == eng::DrawItem::Kind::Text && visible(frame.items[t])) checkText(frame, t, ink, out);
    return out;
}

}  // namespace TextFitCheck

void expectTextsFit(const eng::DrawList& frame, eng::sdl::TextInk& ink, const std::string& where) {
    for (const auto& p : TextFitCheck::problems(frame, ink)) ADD_FAILURE() << where << ": " << p;
}
