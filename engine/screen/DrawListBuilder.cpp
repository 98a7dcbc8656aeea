#include "engine/screen/DrawListBuilder.h"

#include <algorithm>

#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/components/ProgressBar.h"
#include "engine/components/ScrollArea.h"
#include "engine/screen/ViewTransform.h"
#include "engine/text/TextFitter.h"

namespace eng {
namespace {

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// How much lighter than its rim text must be to get it: dark ink a shade off the rim's
// colour is drawn plain.
constexpr float kRimContrast = 3;

constexpr size_t kNoLayer = ~size_t{0};

Color faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

struct Bounds {
    float x0, y0, x1, y1;
};

inline Bounds boundsOf(const Affine& m, const Rect& box) {
    if (m.b == 0 && m.c == 0) {
        // Upright (most views): the box stays a box.
        const float xa = m.a * box.x + m.tx, xb = m.a * (box.x + box.w) + m.tx;
        const float ya = m.d * box.y + m.ty, yb = m.d * (box.y + box.h) + m.ty;
        return {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
    }
    Vec2 p[4] = {m.apply({box.x, box.y}), m.apply({box.x + box.w, box.y}), m.apply({box.x, box.y + box.h}),
                 m.apply({box.x + box.w, box.y + box.h})};
    Bounds b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const Vec2& q : p) {
        b.x0 = std::min(b.x0, q.x), b.x1 = std::max(b.x1, q.x);
        b.y0 = std::min(b.y0, q.y), b.y1 = std::max(b.y1, q.y);
    }
    return b;
}

// Whether `box` through `m` lies outside `clip` by more than its own size.
inline bool farOutside(const Affine& m, const Rect& box, const Rect& clip) {
    const Bounds b = boundsOf(m, box);
    const float mx = b.x1 - b.x0 + 2, my = b.y1 - b.y0 + 2;
    return b.x1 + mx < clip.x || b.x0 - mx > clip.x + clip.w || b.y1 + my < clip.y || b.y0 - my > clip.y + clip.h;
}

// Whether `box` grown by its own size on every side lies inside `clip` through `m`: then
// nothing a view that draws near its rectangle holds lies outside it.
bool wellInside(const Affine& m, const Rect& box, const Rect& clip) {
    const Bounds b = boundsOf(m, {box.x - box.w, box.y - box.h, 3 * box.w, 3 * box.h});
    return b.x0 >= clip.x && b.x1 <= clip.x + clip.w && b.y0 >= clip.y && b.y1 <= clip.y + clip.h;
}

bool isIdentity(const ClipTransform& c) { return c.scale == 1 && c.rotation == 0 && c.offsetX == 0 && c.offsetY == 0; }

}  // namespace

inline DrawItem& DrawListBuilder::next(DrawList& out, DrawItem::Kind kind, const Rect& box, const Affine& transform,
                                        const Color& color, const Context& parent) {
    if (used_ == out.items.size()) grow(out);
    DrawItem& it = out.items[used_++];
    // Field by field: a whole new item would build and move its buffers on every frame.
    // What every item sets is set here; the rest goes back to its default.
    static const DrawItem kFresh;
    it.kind = kind;
    it.rect = box;
    it.transform = transform;
    it.color = color;
    it.cornerRadius = kFresh.cornerRadius;
    it.outline = kFresh.outline;
    it.picture.clear();
    it.preserveAspect = kFresh.preserveAspect;
    if (kind != DrawItem::Kind::Text) it.lines.clear();  // a text item's are assigned by the caller
    it.fontSize = kFresh.fontSize;
    it.align = kFresh.align;
    it.rim = kFresh.rim;
    it.hasClip = parent.hasClip;
    it.clip = parent.clip;
    it.layerItems = kFresh.layerItems;
    it.inLayer = kFresh.inLayer;
    it.alphaInLayer = kFresh.alphaInLayer;
    return it;
}

void DrawListBuilder::grow(DrawList& out) { out.items.emplace_back(); }

bool DrawListBuilder::rimShows(const Label& label) {
    // Labels with a rim share a few pairs of colours: the luminances are worked out once a pair.
    for (size_t i = 0; i < rimsKnown_; ++i)
        if (rims_[i].text == label.color && rims_[i].rim == label.rim.color) return rims_[i].shows;
    const float text = relativeLuminance(label.color), rim = relativeLuminance(label.rim.color);
    const bool shows = text > rim && contrastRatio(text, rim) >= kRimContrast;
    rims_[rimsKnown_ < rims_.size() ? rimsKnown_++ : rims_.size() - 1] = {label.color, label.rim.color, shows};
    return shows;
}

void DrawListBuilder::add(const View& layer, DrawList& out) {
    Context top;
    if (const View* p = layer.parent()) {
        Rect pr = p->screenRect();
        top.origin = {pr.x, pr.y - p->contentScroll()};
        top.transform = ViewTransform::of(*p);
    }
    visit(layer, top, out);
}

void DrawListBuilder::visit(const View& v, const Context& parent, DrawList& out) {
    if (!v.activeSelf()) return;
    Context ctx = parent;
    ctx.alpha = parent.alpha * v.clip.alpha;
    if (ctx.alpha <= 0) return;
    Rect r{parent.origin.x + v.rect.x + v.motion.shift.x, parent.origin.y + v.rect.y + v.motion.shift.y, v.rect.w,
           v.rect.h};
    // Most views have no clip transform of their own: their parent's is theirs.
    const bool moved = !isIdentity(v.clip);
    Affine own;
    if (moved) {
        own = ViewTransform::local(v.clip, r);
        ctx.transform = parent.transform * own;
    }
    if (cull_ && v.drawsNearRect && parent.hasClip && !parent.wellInside) {
        if (farOutside(ctx.transform, r, parent.clip)) return;
        ctx.wellInside = wellInside(ctx.transform, r, parent.clip);
    }
    // The layer's own transform and alpha are its item's; below it they stack up anew.
    size_t layer = kNoLayer;
    if (v.drawsAsOneLayer && !parent.inLayer) {
        layer = used_;
        next(out, DrawItem::Kind::Layer, r, ctx.transform, {1, 1, 1, ctx.alpha}, parent);
        ctx.inLayer = true;
        ctx.layerTransform = {};
        ctx.layerAlpha = 1;
    } else if (parent.inLayer) {
        if (moved) ctx.layerTransform = parent.layerTransform * own;
        ctx.layerAlpha = parent.layerAlpha * v.clip.alpha;
    }

    // Null when culled.
    auto item = [&](DrawItem::Kind kind, Rect box, Color color) -> DrawItem* {
        if (cull_ && parent.hasClip && !ctx.wellInside && farOutside(ctx.transform, box, parent.clip)) return nullptr;
        DrawItem& it = next(out, kind, box, ctx.transform, faded(color, ctx.alpha), parent);
        if (ctx.inLayer) {
            it.inLayer = ctx.layerTransform;
            it.alphaInLayer = color.a * ctx.layerAlpha;
        }
        return &it;
    };
    // One look at each component's kind: the scroll area, if any, is found on the way.
    const ScrollArea* area = nullptr;
    for (auto& c : v.components()) {
        if (c->destroyed()) continue;
        Component* comp = c.get();
        const ComponentKind kind = comp->kind();
        if (kind == ComponentKind::Image) {
            auto* img = static_cast<Image*>(comp);
            if (img->color.a * ctx.alpha <= 0) continue;
            DrawItem* it = item(img->picture.empty() ? DrawItem::Kind::Rect : DrawItem::Kind::Picture, r, img->color);
            if (!it) continue;
            it->cornerRadius = img->cornerRadius;
            it->outline = img->outline;
            it->picture = img->picture;
            it->preserveAspect = img->preserveAspect;
        } else if (kind == ComponentKind::Label) {
            auto* label = static_cast<Label*>(comp);
            if (label->text.empty() || label->color.a * ctx.alpha <= 0) continue;
            DrawItem* it = item(DrawItem::Kind::Text, r, label->color);
            if (!it) continue;
            const TextFit& fit = TextFitter::fit(*label, r.w, r.h, metrics_);
            it->lines = fit.lines;
            it->fontSize = fit.fontSize;
            it->align = label->align;
            // A rim sets light text off its face; under dark text it would only thicken it.
            if (label->rim.width > 0 && rimShows(*label)) it->rim = label->rim;
        } else if (kind == ComponentKind::ProgressBar) {
            auto* bar = static_cast<ProgressBar*>(comp);
            if (DrawItem* back = item(DrawItem::Kind::Rect, r, bar->backColor)) back->cornerRadius = bar->cornerRadius;
            float f = bar->fraction();
            if (f <= 0) continue;
            if (DrawItem* fill = item(DrawItem::Kind::Rect, {r.x, r.y, r.w * f, r.h}, bar->fillColor))
                fill->cornerRadius = bar->cornerRadius;
        } else if (kind == ComponentKind::ScrollArea && !area) {
            area = static_cast<const ScrollArea*>(comp);
        }
    }
    if (area) {
        const Rect band = area->shownBand(r);
        ctx.clip = parent.hasClip ? intersect(parent.clip, band) : band;
        ctx.hasClip = true;
        ctx.wellInside = false;  // the views below are measured against the new clip
    }
    ctx.origin = {r.x, r.y - v.contentScroll()};
    for (auto& ch : v.children())
        if (ch->activeSelf()) visit(*ch, ctx, out);
    if (layer == kNoLayer) return;
    if (used_ == layer + 1)
        used_ = layer;  // nothing inside: no layer either
    else
        out.items[layer].layerItems = static_cast<int>(used_ - layer - 1);
}

}  // namespace eng
