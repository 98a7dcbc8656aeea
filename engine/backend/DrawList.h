#pragma once
#include <string>
#include <vector>

#include "engine/backend/Geometry.h"
#include "engine/view/Color.h"

namespace eng {

enum class TextAlign { Left, Centre, Right };

// A dark rim drawn under light glyphs, so they read on a bright face of any colour: an
// outline `width` em wide all round, and the same outline again `drop` em lower as a soft
// shadow. Widths are in em so the rim follows the fitted size.
struct TextRim {
    float width = 0;  // 0: no rim
    float drop = 0;
    Color color{0.16f, 0.11f, 0.24f, 1};
    float dropAlpha = 0.55f;  // the shadow's opacity, relative to `color`'s
    constexpr bool operator==(const TextRim&) const = default;
};

// One thing to draw, in design units. `rect` is the item's box before `transform`; the front
// end maps the box's corners through `transform` (which carries the clip scale, rotation
// and offset of the view and its ancestors). Colours already hold the inherited alpha.
struct DrawItem {
    enum class Kind { Rect, Picture, Text };
    Kind kind = Kind::Rect;
    Rect rect;
    Affine transform;
    Color color;
    float cornerRadius = 0;      // Rect and Picture: rounded corners, in design units
    float outline = 0;           // Rect: > 0 draws only a border of this width
    std::string picture;         // Picture: the file path, decoded by the front end
    bool preserveAspect = false; // Picture: fit inside `rect` keeping the picture's aspect
    // Text: lines already wrapped and fitted by the engine, drawn top to bottom and
    // centred vertically in `rect` as a block.
    std::vector<std::string> lines;
    float fontSize = 0;          // design units, one em; lines are kLinePitch em apart
    TextAlign align = TextAlign::Centre;
    TextRim rim;                 // Text: width 0 draws the glyphs alone
    bool hasClip = false;        // clip to `clip` (design units, untransformed)
    Rect clip;
    // Every field: a frame equal to the last one is not drawn again. (DrawListBuilder::next
    // resets the fields one by one: a new field is reset there too.)
    bool operator==(const DrawItem&) const = default;
};

struct DrawList {
    Color background{0.99f, 0.96f, 0.90f, 1};
    std::vector<DrawItem> items;
    bool operator==(const DrawList&) const = default;
};

}  // namespace eng
