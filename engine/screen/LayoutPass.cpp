#include "engine/screen/LayoutPass.h"

#include <algorithm>
#include <cmath>

#include "engine/clip/Clip.h"
#include "engine/components/GridLayout.h"
#include "engine/components/ScrollArea.h"

namespace eng {
namespace {

float progress(double now, double start, float seconds) {
    return seconds > 0 ? static_cast<float>((now - start) / seconds) : 1.0f;
}

// The padding above and below the rows of a whole-rows grid: what the view's height leaves
// over after as many whole rows as fit, shared out alike.
float rowsPadding(const View& v, const GridLayout& g) {
    const float pitch = g.cellSize.y + g.spacing.y;
    if (pitch <= 0) return 0;
    const int rows = std::max(1, static_cast<int>(std::floor((v.rect.h + g.spacing.y) / pitch)));
    return std::max(0.0f, (v.rect.h - (rows * pitch - g.spacing.y)) / 2);
}

// Whether the children still placed kept their order since the last pass (views that came
// or went change nobody's order; a shuffle does).
bool keptOrder(const View& v) {
    int last = -1;
    for (auto& ch : v.children()) {
        if (!ch->activeSelf() || ch->motion.cell < 0) continue;
        if (ch->motion.cell < last) return false;
        last = ch->motion.cell;
    }
    return true;
}

// Eases the glide on, or starts one from where the view is drawn when its cell changed.
bool glide(View& ch, const Rect& cell, int index, bool glides, double now, float seconds) {
    LayoutMotion& m = ch.motion;
    if (glides && m.cell >= 0 && m.cell != index) {
        m.from = Vec2{ch.rect.x, ch.rect.y} + m.shift - Vec2{cell.x, cell.y};
        m.start = now;
        m.gliding = true;
    } else if (!glides) {
        m.gliding = false;
    }
    m.cell = index;
    m.shift = {};
    if (!m.gliding) return false;
    const float t = progress(now, m.start, seconds);
    if (t >= 1) {
        m.gliding = false;
        return false;
    }
    m.shift = m.from * (1 - applyEase(Ease::EaseOut, t));
    return true;
}

bool placeGrid(View& v, const GridLayout& g, double now) {
    const int columns = std::max(1, g.columns);
    int count = 0;
    for (auto& ch : v.children()) count += ch->activeSelf() ? 1 : 0;
    const bool glides = g.glideSeconds > 0 && keptOrder(v);
    const float top = g.wholeRows ? rowsPadding(v, g) : g.paddingTop;
    const int used = std::min(columns, count);
    const float width = used * g.cellSize.x + (used - 1) * g.spacing.x;
    const float left = (v.rect.w - width) / 2;
    bool moving = false;
    int i = 0;
    for (auto& ch : v.children()) {
        if (!ch->activeSelf()) {
            ch->motion = {};
            continue;
        }
        const int col = i % columns, row = i / columns;
        const Rect cell{left + col * (g.cellSize.x + g.spacing.x), top + row * (g.cellSize.y + g.spacing.y),
                        g.cellSize.x, g.cellSize.y};
        if (g.glideSeconds > 0) moving |= glide(*ch, cell, i, glides, now, g.glideSeconds);
        ch->rect = cell;
        ++i;
    }
    return moving;
}

float mostOffset(const View& v, const ScrollArea& s) { return std::max(0.0f, s.contentHeight - v.rect.h); }

// The rest position nearest `offset`: a multiple of the step, or the very end of the content.
float restNear(const View& v, const ScrollArea& s, float offset) {
    const float most = mostOffset(v, s);
    if (s.restStep <= 0) return std::clamp(offset, 0.0f, most);
    return std::clamp(std::round(offset / s.restStep) * s.restStep, 0.0f, most);
}

void settleTo(ScrollArea& s, float target, double now) {
    s.settling = true;
    s.settleSeconds = ScrollArea::kSettleSeconds;
    s.settleFrom = s.offset;
    s.settleTo = target;
    s.settleStart = now;
}

// Scrolls as little as it takes, in whole steps, for the wanted child to be wholly shown.
void revealWanted(const View& v, ScrollArea& s, double now) {
    s.revealWanted = false;
    if (s.held) return;
    const float from = s.settling ? s.settleTo : s.offset;
    const float bandTop = from + s.clipInset, bandBottom = from + v.rect.h - s.clipInset;
    float to = from;
    if (s.revealTop < bandTop)
        to = s.revealTop - s.clipInset;
    else if (s.revealBottom > bandBottom)
        to = s.revealBottom - v.rect.h + s.clipInset;
    if (to == from) return;
    if (s.restStep > 0) to = (to < from ? std::floor(to / s.restStep) : std::ceil(to / s.restStep)) * s.restStep;
    to = std::clamp(to, 0.0f, mostOffset(v, s));
    if (to != from) settleTo(s, to, now);
}

void clampScroll(View& v, ScrollArea& s) {
    s.offset = std::clamp(s.offset, 0.0f, mostOffset(v, s));
    v.setContentScroll(s.offset);
}

bool measure(View& v, ScrollArea& s, double now) {
    float bottom = 0;
    for (auto& ch : v.children())
        if (ch->activeSelf()) bottom = std::max(bottom, ch->rect.y + ch->rect.h);
    if (auto* g = v.get<GridLayout>(); g && g->wholeRows) {
        s.restStep = g->cellSize.y + g->spacing.y;
        s.clipInset = rowsPadding(v, *g);
        if (bottom > 0) bottom += s.clipInset;
    }
    const bool shrank = bottom < s.contentHeight;
    s.contentHeight = bottom;
    if (shrank && s.restStep > 0 && !s.held && !s.settling && s.offset > mostOffset(v, s)) {
        // The content shrank under the offset (rows retired at the end): ease back, as the
        // tiles glide, instead of jumping.
        settleTo(s, restNear(v, s, s.offset), now);
    }
    if (s.revealWanted) revealWanted(v, s, now);
    if (!s.settling) {
        clampScroll(v, s);
        return false;
    }
    s.settleTo = std::min(s.settleTo, mostOffset(v, s));
    const float t = progress(now, s.settleStart, s.settleSeconds);
    if (t >= 1) {
        s.settling = false;
        s.offset = s.settleTo;
        clampScroll(v, s);
        return false;
    }
    s.offset = s.settleFrom + (s.settleTo - s.settleFrom) * applyEase(Ease::EaseOut, t);
    v.setContentScroll(s.offset);
    return true;
}

bool layout(View& v, double now) {
    if (!v.activeSelf()) return false;
    bool moving = false;
    if (auto* g = v.get<GridLayout>()) moving |= placeGrid(v, *g, now);
    for (auto& ch : v.children()) moving |= layout(*ch, now);
    if (auto* s = v.get<ScrollArea>())
        moving |= measure(v, *s, now);
    else if (v.contentScroll() != 0)
        v.setContentScroll(0);
    return moving;
}

}  // namespace

bool LayoutPass::run(View& root, double now) { return layout(root, now); }

bool LayoutPass::Plan::run(double now) const {
    bool moving = false;
    for (const Step& s : steps_) {
        switch (s.act) {
            case Act::Place:
                if (auto* g = s.view->get<GridLayout>()) moving |= placeGrid(*s.view, *g, now);
                break;
            case Act::Measure:
                if (auto* a = s.view->get<ScrollArea>()) moving |= measure(*s.view, *a, now);
                break;
            case Act::Unscroll: s.view->setContentScroll(0); break;
        }
    }
    return moving;
}

void LayoutPass::scrollBy(View& area, float amount) {
    if (auto* s = area.get<ScrollArea>()) {
        s->settling = false;
        s->offset += amount;
        clampScroll(area, *s);
    }
}

void LayoutPass::wheel(View& area, float amount) {
    auto* s = area.get<ScrollArea>();
    if (!s || s->restStep <= 0) return scrollBy(area, amount);
    if ((s->wheelTravel > 0) != (amount > 0)) s->wheelTravel = 0;  // turned back
    s->wheelTravel += amount;
    if (std::abs(s->wheelTravel) < ScrollArea::kWheelThreshold) return;
    // From the step it is at or heading for, at least one step the wheel's way.
    const float from = restNear(area, *s, s->settling ? s->settleTo : s->offset);
    float to = restNear(area, *s, from + s->wheelTravel);
    if (to == from) to = restNear(area, *s, from + (s->wheelTravel > 0 ? s->restStep : -s->restStep));
    s->wheelTravel = 0;
    s->settling = false;
    s->offset = to;
    clampScroll(area, *s);
}

void LayoutPass::hold(View& area, double now) {
    if (auto* s = area.get<ScrollArea>()) {
        s->held = true;
        s->settling = false;
        s->wheelTravel = 0;
        s->dragVelocity = s->dragTravel = 0;
        s->dragSampled = now;
    }
}

void LayoutPass::drag(View& area, float amount, double now) {
    scrollBy(area, amount);
    auto* s = area.get<ScrollArea>();
    if (!s) return;
    // Moves that arrive in one frame share its time: they make one sample.
    s->dragTravel += amount;
    const double dt = now - s->dragSampled;
    if (dt <= 0) return;
    const float speed = static_cast<float>(s->dragTravel / dt);
    s->dragVelocity = 0.5f * s->dragVelocity + 0.5f * speed;
    s->dragTravel = 0;
    s->dragSampled = now;
}

void LayoutPass::release(View& area, double now) {
    auto* s = area.get<ScrollArea>();
    if (!s) return;
    s->held = false;
    if (s->restStep <= 0) return;
    // A pointer that stood still before it let go throws nothing.
    const float speed = now - s->dragSampled > 0.1 ? 0.0f : s->dragVelocity;
    const bool flick = std::abs(speed) >= ScrollArea::kFlingSpeed;
    float rest = restNear(area, *s, s->offset);
    if (flick) {
        // An ease out starts at twice its average speed: the flick's speed carries it on,
        // at least to the next step its way.
        const float reach = restNear(area, *s, s->offset + speed * ScrollArea::kFlingSeconds / 2);
        const float steps = s->offset / s->restStep;
        const float next = (speed > 0 ? std::floor(steps + 1) : std::ceil(steps - 1)) * s->restStep;
        const float past = restNear(area, *s, next);
        rest = speed > 0 ? std::max(reach, past) : std::min(reach, past);
    }
    if (rest == s->offset) return;
    settleTo(*s, rest, now);
    if (flick) s->settleSeconds = ScrollArea::kFlingSeconds;
}

}  // namespace eng
