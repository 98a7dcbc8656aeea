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
//
// A Layer item draws nothing itself: the `layerItems` items after it belong to one view's
// subtree that may be drawn as a single picture (a tile scaled, turned or faded as one
// object). `rect` is the view's box, `transform` its full transform, `color.a` its inherited
// alpha. Its items are listed as any others, and also carry their form inside the layer.
struct DrawItem {
    enum class Kind { Rect, Picture, Text, Layer };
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
    int layerItems = 0;          // Layer: how many items after it lie inside it
    // Inside a layer: the transform and colour alpha the item has with the layer at rest,
    // so `transform` is the layer's transform times `inLayer` and `color.a` the layer's
    // alpha times `alphaInLayer`. Elsewhere the identity and 1.
    Affine inLayer;
    float alphaInLayer = 1;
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
