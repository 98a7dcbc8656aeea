/*
 * Resolves a point to a view through one recursive search, steered by a predicate: catcherAt and
 * scrollAreaAt differ only in what they accept. Transforms multiply up from the layer down, and
 * controlFor climbs from a hit to its control.
 */
#include "engine/screen/HitTester.h"

#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/ScrollArea.h"
#include "engine/components/Toggle.h"
#include "engine/screen/ViewTransform.h"

namespace eng {
namespace {

bool isControl(const View& v) { return v.get<Button>() || v.get<Toggle>(); }

bool catches(const View& v) {
    // The enabled flag is not consulted, so a disabled button still stops the tap from reaching
    // what lies behind.
    if (isControl(v)) return true;
    auto* img = v.get<Image>();
    return img && img->raycastTarget;
}

template <class Pred>
View* search(View& v, const Affine& parent, Vec2 p, Pred&& pred) {
    // Failing here rules out the whole subtree, not just this view.
    if (!v.activeSelf() || v.clip.alpha <= 0 || !v.catchesTaps) return nullptr;
    Affine t = parent * ViewTransform::local(v.clip, v.screenRect());
    bool inside = ViewTransform::contains(v, t, p);
    // Children may reach beyond their parent's rectangle, so a miss on a plain view must not end
    // the descent.
    if (inside || !v.get<ScrollArea>()) {
        auto& kids = v.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (View* hit = search(**it, t, p, pred)) return hit;
    }
    return inside && pred(v) ? &v : nullptr;
}

}  // namespace

View* HitTester::catcherAt(Vec2 p) const {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if (View* hit = search(**it, Affine{}, p, catches)) return hit;
    return nullptr;
}

View* HitTester::controlFor(View* v) {
    for (; v; v = v->parent())
        if (isControl(*v)) return v;
    return nullptr;
}

View* HitTester::scrollAreaAt(Vec2 p) const {
    auto isArea = [](const View& v) { return v.get<ScrollArea>() != nullptr; };
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if (View* hit = search(**it, Affine{}, p, isArea)) return hit;
    return nullptr;
}

}  // namespace eng
