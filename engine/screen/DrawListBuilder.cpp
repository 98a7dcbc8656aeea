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

Color faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

}  // namespace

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
    Rect r{parent.origin.x + v.rect.x, parent.origin.y + v.rect.y, v.rect.w, v.rect.h};
    ctx.transform = parent.transform * ViewTransform::local(v.clip, r);

    auto item = [&](DrawItem::Kind kind, Rect box, Color color) -> DrawItem& {
        DrawItem& it = out.items.emplace_back();
        it.kind = kind;
        it.rect = box;
        it.transform = ctx.transform;
        it.color = faded(color, ctx.alpha);
        it.hasClip = parent.hasClip;
        it.clip = parent.clip;
        return it;
    };
    for (auto& c : v.components()) {
        if (c->destroyed()) continue;
        Component* comp = c.get();
        if (auto* img = View::as<Image>(comp)) {
            if (img->color.a * ctx.alpha <= 0) continue;
            auto& it = item(img->picture.empty() ? DrawItem::Kind::Rect : DrawItem::Kind::Picture, r, img->color);
            it.cornerRadius = img->cornerRadius;
            it.outline = img->outline;
            it.picture = img->picture;
            it.preserveAspect = img->preserveAspect;
        } else if (auto* label = View::as<Label>(comp)) {
            if (label->text.empty() || label->color.a * ctx.alpha <= 0) continue;
            const TextFit& fit = TextFitter::fit(*label, r.w, r.h, metrics_);
            auto& it = item(DrawItem::Kind::Text, r, label->color);
            it.lines = fit.lines;
            it.fontSize = fit.fontSize;
            it.align = label->align;
            // A rim sets light text off its face; under dark text it would only thicken it.
            if (label->rim.width > 0) {
                const float text = relativeLuminance(label->color), rim = relativeLuminance(label->rim.color);
                if (text > rim && contrastRatio(text, rim) >= kRimContrast) it.rim = label->rim;
            }
        } else if (auto* bar = View::as<ProgressBar>(comp)) {
            item(DrawItem::Kind::Rect, r, bar->backColor).cornerRadius = bar->cornerRadius;
            float f = bar->fraction();
            if (f > 0) item(DrawItem::Kind::Rect, {r.x, r.y, r.w * f, r.h}, bar->fillColor).cornerRadius = bar->cornerRadius;
        }
    }
    if (v.get<ScrollArea>()) {
        ctx.clip = parent.hasClip ? intersect(parent.clip, r) : r;
        ctx.hasClip = true;
    }
    ctx.origin = {r.x, r.y - v.contentScroll()};
    for (auto& ch : v.children()) visit(*ch, ctx, out);
}

}  // namespace eng
