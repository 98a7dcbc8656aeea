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

// Whether `box` through `m` lies outside `clip` by more than its own size.
bool farOutside(const Affine& m, const Rect& box, const Rect& clip) {
    if (m.b == 0 && m.c == 0) {
        // Upright (most views): the box stays a box.
        const float xa = m.a * box.x + m.tx, xb = m.a * (box.x + box.w) + m.tx;
        const float ya = m.d * box.y + m.ty, yb = m.d * (box.y + box.h) + m.ty;
        const float x0 = std::min(xa, xb), x1 = std::max(xa, xb), y0 = std::min(ya, yb), y1 = std::max(ya, yb);
        const float mx = x1 - x0 + 2, my = y1 - y0 + 2;
        return x1 + mx < clip.x || x0 - mx > clip.x + clip.w || y1 + my < clip.y || y0 - my > clip.y + clip.h;
    }
    Vec2 p[4] = {m.apply({box.x, box.y}), m.apply({box.x + box.w, box.y}), m.apply({box.x, box.y + box.h}),
                 m.apply({box.x + box.w, box.y + box.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    const float mx = x1 - x0 + 2, my = y1 - y0 + 2;
    return x1 + mx < clip.x || x0 - mx > clip.x + clip.w || y1 + my < clip.y || y0 - my > clip.y + clip.h;
}

}  // namespace

DrawItem& DrawListBuilder::next(DrawList& out) {
    if (used_ == out.items.size()) {
        ++used_;
        return out.items.emplace_back();
    }
    // Field by field: a whole new item would build and move its buffers on every frame.
    DrawItem& it = out.items[used_++];
    static const DrawItem kFresh;
    it.kind = kFresh.kind;
    it.rect = kFresh.rect;
    it.transform = kFresh.transform;
    it.color = kFresh.color;
    it.cornerRadius = kFresh.cornerRadius;
    it.outline = kFresh.outline;
    it.picture.clear();
    it.preserveAspect = kFresh.preserveAspect;
    // `lines` is assigned or cleared by the caller.
    it.fontSize = kFresh.fontSize;
    it.align = kFresh.align;
    it.rim = kFresh.rim;
    it.hasClip = kFresh.hasClip;
    it.clip = kFresh.clip;
    it.layerItems = kFresh.layerItems;
    it.inLayer = kFresh.inLayer;
    it.alphaInLayer = kFresh.alphaInLayer;
    return it;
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
    const Affine own = ViewTransform::local(v.clip, r);
    ctx.transform = parent.transform * own;
    if (cull_ && v.drawsNearRect && parent.hasClip && farOutside(ctx.transform, r, parent.clip)) return;
    // The layer's own transform and alpha are its item's; below it they stack up anew.
    size_t layer = kNoLayer;
    if (v.drawsAsOneLayer && !parent.inLayer) {
        layer = used_;
        DrawItem& it = next(out);
        it.lines.clear();
        it.kind = DrawItem::Kind::Layer;
        it.rect = r;
        it.transform = ctx.transform;
        it.color = {1, 1, 1, ctx.alpha};
        it.hasClip = parent.hasClip;
        it.clip = parent.clip;
        ctx.inLayer = true;
        ctx.layerTransform = {};
        ctx.layerAlpha = 1;
    } else if (parent.inLayer) {
        ctx.layerTransform = parent.layerTransform * own;
        ctx.layerAlpha = parent.layerAlpha * v.clip.alpha;
    }

    // Null when culled.
    auto item = [&](DrawItem::Kind kind, Rect box, Color color) -> DrawItem* {
        if (cull_ && parent.hasClip && farOutside(ctx.transform, box, parent.clip)) return nullptr;
        DrawItem& it = next(out);
        if (kind != DrawItem::Kind::Text) it.lines.clear();
        it.kind = kind;
        it.rect = box;
        it.transform = ctx.transform;
        it.color = faded(color, ctx.alpha);
        it.hasClip = parent.hasClip;
        it.clip = parent.clip;
        if (ctx.inLayer) {
            it.inLayer = ctx.layerTransform;
            it.alphaInLayer = color.a * ctx.layerAlpha;
        }
        return &it;
    };
    for (auto& c : v.components()) {
        if (c->destroyed()) continue;
        Component* comp = c.get();
        if (auto* img = View::as<Image>(comp)) {
            if (img->color.a * ctx.alpha <= 0) continue;
            DrawItem* it = item(img->picture.empty() ? DrawItem::Kind::Rect : DrawItem::Kind::Picture, r, img->color);
            if (!it) continue;
            it->cornerRadius = img->cornerRadius;
            it->outline = img->outline;
            it->picture = img->picture;
            it->preserveAspect = img->preserveAspect;
        } else if (auto* label = View::as<Label>(comp)) {
            if (label->text.empty() || label->color.a * ctx.alpha <= 0) continue;
            DrawItem* it = item(DrawItem::Kind::Text, r, label->color);
            if (!it) continue;
            const TextFit& fit = TextFitter::fit(*label, r.w, r.h, metrics_);
            it->lines = fit.lines;
            it->fontSize = fit.fontSize;
            it->align = label->align;
            // A rim sets light text off its face; under dark text it would only thicken it.
            if (label->rim.width > 0) {
                const float text = relativeLuminance(label->color), rim = relativeLuminance(label->rim.color);
                if (text > rim && contrastRatio(text, rim) >= kRimContrast) it->rim = label->rim;
            }
        } else if (auto* bar = View::as<ProgressBar>(comp)) {
            if (DrawItem* back = item(DrawItem::Kind::Rect, r, bar->backColor)) back->cornerRadius = bar->cornerRadius;
            float f = bar->fraction();
            if (f <= 0) continue;
            if (DrawItem* fill = item(DrawItem::Kind::Rect, {r.x, r.y, r.w * f, r.h}, bar->fillColor))
                fill->cornerRadius = bar->cornerRadius;
        }
    }
    if (auto* area = v.get<ScrollArea>()) {
        const Rect band = area->shownBand(r);
        ctx.clip = parent.hasClip ? intersect(parent.clip, band) : band;
        ctx.hasClip = true;
    }
    ctx.origin = {r.x, r.y - v.contentScroll()};
    for (auto& ch : v.children()) visit(*ch, ctx, out);
    if (layer == kNoLayer) return;
    if (used_ == layer + 1)
        used_ = layer;  // nothing inside: no layer either
    else
        out.items[layer].layerItems = static_cast<int>(used_ - layer - 1);
}

}  // namespace eng
