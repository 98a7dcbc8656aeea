#pragma once
#include <cstddef>

#include "engine/backend/DrawList.h"

namespace eng {

// Where the lines of a text item go, shared by the fitter, the front ends and the checks.
// Lines are one pitch apart, a pitch being this many em: room enough that the accents of
// wrapped capitals (É, Й) keep clear of the descenders of the line above.
inline constexpr float kLinePitch = 1.25f;

// The block of a text's lines is centred vertically in the item's box; each line's glyph
// box (the font's advance width by its full height) is centred on its pitch and aligned
// horizontally as the item says, a rim's width in from a left or right edge. In the item's
// own units, before its transform.
inline Rect lineGlyphBox(const DrawItem& item, size_t line, float glyphWidth, float glyphHeight) {
    const Rect& r = item.rect;
    const float pitch = item.fontSize * kLinePitch;
    const float top = r.y + (r.h - pitch * static_cast<float>(item.lines.size())) / 2;
    const float rim = item.rim.width * item.fontSize;
    const float x = item.align == TextAlign::Left    ? r.x + rim
                    : item.align == TextAlign::Right ? r.x + r.w - glyphWidth - rim
                                                     : r.x + (r.w - glyphWidth) / 2;
    const float y = top + pitch * (static_cast<float>(line) + 0.5f) - glyphHeight / 2;
    return {x, y, glyphWidth, glyphHeight};
}

}  // namespace eng
