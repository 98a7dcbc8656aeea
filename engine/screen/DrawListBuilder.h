#pragma once
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"

namespace eng {

class TextMetrics;

// Turns shown views into draw items, layer by layer, each view before its children:
// an image becomes a rectangle or a picture, a label its fitted lines, a progress bar a
// back and a fill rectangle. Clip transforms and alpha carry down the tree; scroll areas
// clip what lies below them.
class DrawListBuilder {
public:
    explicit DrawListBuilder(TextMetrics& metrics) : metrics_(metrics) {}
    void add(const View& layer, DrawList& out);

private:
    struct Context {
        Affine transform;
        float alpha = 1;
        Vec2 origin;  // the parent's content origin on screen
        bool hasClip = false;
        Rect clip;
    };
    void visit(const View& v, const Context& parent, DrawList& out);
    TextMetrics& metrics_;
};

}  // namespace eng
