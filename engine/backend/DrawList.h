#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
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
    // resets the fields one by one: a new field is reset there too, and joins a run below.)
    bool operator==(const DrawItem& o) const {
        // Most items of a frame equal the last frame's: their plain fields are compared as
        // three runs of bytes, and only where the bytes differ field by field (0 equals -0).
        // Bytes alike draw alike, so an item holding a NaN equals itself here.
        return (sameBytes(o) && picture == o.picture && lines == o.lines) || sameFields(o);
    }

private:
    bool sameBytes(const DrawItem& o) const;
    template <size_t From, size_t To>
    bool sameRun(const DrawItem& o) const;
    bool sameFields(const DrawItem& o) const {
        return kind == o.kind && rect == o.rect && transform == o.transform && color == o.color &&
               cornerRadius == o.cornerRadius && outline == o.outline && picture == o.picture &&
               preserveAspect == o.preserveAspect && lines == o.lines && fontSize == o.fontSize &&
               align == o.align && rim == o.rim && hasClip == o.hasClip && clip == o.clip &&
               layerItems == o.layerItems && inLayer == o.inLayer && alphaInLayer == o.alphaInLayer;
    }
};

// The runs of fields without padding between them that sameBytes compares (a field added
// anywhere must be placed in one of them or compared on its own).
static_assert(std::is_standard_layout_v<DrawItem>);
static_assert(offsetof(DrawItem, rect) == sizeof(DrawItem::kind) &&
              offsetof(DrawItem, transform) == offsetof(DrawItem, rect) + sizeof(Rect) &&
              offsetof(DrawItem, color) == offsetof(DrawItem, transform) + sizeof(Affine) &&
              offsetof(DrawItem, cornerRadius) == offsetof(DrawItem, color) + sizeof(Color) &&
              offsetof(DrawItem, outline) == offsetof(DrawItem, cornerRadius) + sizeof(float));
static_assert(offsetof(DrawItem, align) == offsetof(DrawItem, fontSize) + sizeof(float) &&
              offsetof(DrawItem, rim) == offsetof(DrawItem, align) + sizeof(TextAlign));
static_assert(offsetof(DrawItem, layerItems) == offsetof(DrawItem, clip) + sizeof(Rect) &&
              offsetof(DrawItem, inLayer) == offsetof(DrawItem, layerItems) + sizeof(int) &&
              offsetof(DrawItem, alphaInLayer) == offsetof(DrawItem, inLayer) + sizeof(Affine));
static_assert(sizeof(DrawItem) == offsetof(DrawItem, alphaInLayer) + sizeof(float),
              "a field added at the end joins the last run");
static_assert(sizeof(Rect) == 4 * sizeof(float) && sizeof(Affine) == 6 * sizeof(float) &&
              sizeof(Color) == 4 * sizeof(float) && sizeof(TextRim) == 7 * sizeof(float), "no padding inside");

// The bytes [From, To) of both items alike: sixteen at a time (the last sixteen may overlap
// the ones before), the differences gathered without a branch.
template <size_t From, size_t To>
inline bool DrawItem::sameRun(const DrawItem& o) const {
    static_assert(To - From >= 16);
    using Lanes = std::uint64_t __attribute__((vector_size(16)));
    const char* a = reinterpret_cast<const char*>(this);
    const char* b = reinterpret_cast<const char*>(&o);
    Lanes diff{};
    constexpr size_t kWhole = (To - From) / 16, kLast = (To - From) % 16 != 0;
#pragma GCC unroll 8
    for (size_t k = 0; k < kWhole + kLast; ++k) {
        const size_t at = k < kWhole ? From + 16 * k : To - 16;
        Lanes x, y;
        std::memcpy(&x, a + at, 16);
        std::memcpy(&y, b + at, 16);
        diff |= x ^ y;
    }
    return (diff[0] | diff[1]) == 0;
}

inline bool DrawItem::sameBytes(const DrawItem& o) const {
    return sameRun<0, offsetof(DrawItem, outline) + sizeof(float)>(o) && preserveAspect == o.preserveAspect &&
           hasClip == o.hasClip && sameRun<offsetof(DrawItem, fontSize), offsetof(DrawItem, rim) + sizeof(TextRim)>(o) &&
           sameRun<offsetof(DrawItem, clip), sizeof(DrawItem)>(o);
}

struct DrawList {
    Color background{0.99f, 0.96f, 0.90f, 1};
    std::vector<DrawItem> items;
    bool operator==(const DrawList&) const = default;
};

}  // namespace eng
