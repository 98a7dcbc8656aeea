/*
 * Builds the matrix that takes a view's laid-out rectangle to where it is drawn, and hit-tests by
 * taking the point back through the inverse.
 */
#include "engine/screen/ViewTransform.h"

#include "engine/components/ScrollArea.h"

namespace eng {

Affine ViewTransform::local(const ClipTransform& c, const Rect& r) {
    if (c.scale == 1 && c.rotation == 0 && c.offsetX == 0 && c.offsetY == 0) return {};
    Vec2 m = r.centre();
    // The offset joins the last translation, so it is neither scaled nor rotated: with centre
    // (100, 50), scale 2 and offsetX 5, the point (110, 50) goes to (125, 50).
    Affine t = Affine::translate(m.x + c.offsetX, m.y + c.offsetY);
    if (c.rotation != 0) t = t * Affine::rotate(c.rotation);
    if (c.scale != 1) t = t * Affine::scale(c.scale);
    return t * Affine::translate(-m.x, -m.y);
}

Affine ViewTransform::of(const View& view) {
    Affine t;
    // Each ancestor multiplies from the left, so it acts after the views below it.
    for (const View* v = &view; v; v = v->parent()) t = local(v->clip, v->screenRect()) * t;
    return t;
}

Vec2 ViewTransform::drawnCentre(const View& view) { return of(view).apply(view.screenRect().centre()); }

bool ViewTransform::contains(const View& view, const Affine& transform, Vec2 p) {
    Affine inv;
    if (!transform.invert(inv)) return false;
    Rect r = view.screenRect();
    if (const auto* area = view.get<ScrollArea>()) r = area->shownBand(r);
    return r.contains(inv.apply(p));
}

}  // namespace eng
