#pragma once
#include <array>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"

namespace eng {

class Label;
class TextMetrics;

// Turns shown views into draw items, layer by layer, each view before its children:
// an image becomes a rectangle or a picture, a label its fitted lines, a progress bar a
// back and a fill rectangle. Clip transforms and alpha carry down the tree; scroll areas
// clip what lies below them.
//
// It writes over the items already in the list (call finish() at the end), so a list built
// into again frame after frame keeps its items' buffers instead of allocating them anew.
// A view drawn as one layer is preceded by a Layer item counting the items of its subtree.
// With `cullClipped`, items that lie wholly outside the clip of their scroll area by more
// than their own size are left out (they would draw nothing).
class DrawListBuilder {
public:
    explicit DrawListBuilder(TextMetrics& metrics, bool cullClipped = false)
        : metrics_(metrics), cull_(cullClipped) {}
    void add(const View& layer, DrawList& out);
    // Drops the items left over from the list's previous contents.
    void finish(DrawList& out) const { out.items.resize(used_); }

private:
    struct Context {
        Affine transform;
        float alpha = 1;
        Vec2 origin;  // the parent's content origin on screen
        bool hasClip = false;
        Rect clip;
        // Within a view drawn as one layer: the transform and alpha below the layer's own.
        bool inLayer = false;
        Affine layerTransform;
        float layerAlpha = 1;
        // Below a view drawing near its rectangle whose grown rectangle lies inside `clip`:
        // nothing here lies far outside it.
        bool wellInside = false;
    };
    void visit(const View& v, const Context& parent, DrawList& out);
    // The next item, with what every item has set and the rest reset to its defaults (its
    // text and picture buffers kept).
    DrawItem& next(DrawList& out, DrawItem::Kind kind, const Rect& box, const Affine& transform, const Color& color,
                   const Context& parent);
    void grow(DrawList& out);
    // Whether the label's rim is drawn under its text.
    bool rimShows(const Label& label);
    TextMetrics& metrics_;
    bool cull_;
    size_t used_ = 0;
    struct RimPair {
        Color text, rim;
        bool shows;
    };
    std::array<RimPair, 4> rims_;
    size_t rimsKnown_ = 0;
};

}  // namespace eng
