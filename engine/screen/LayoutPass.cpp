#include "engine/screen/LayoutPass.h"

#include <algorithm>

#include "engine/components/GridLayout.h"
#include "engine/components/ScrollArea.h"

namespace eng {
namespace {

void placeGrid(View& v, const GridLayout& g) {
    int columns = std::max(1, g.columns);
    int count = 0;
    for (auto& ch : v.children()) count += ch->activeSelf() ? 1 : 0;
    if (count == 0) return;
    int used = std::min(columns, count);
    float width = used * g.cellSize.x + (used - 1) * g.spacing.x;
    float left = (v.rect.w - width) / 2;
    int i = 0;
    for (auto& ch : v.children()) {
        if (!ch->activeSelf()) continue;
        int col = i % columns, row = i / columns;
        ch->rect = {left + col * (g.cellSize.x + g.spacing.x), g.paddingTop + row * (g.cellSize.y + g.spacing.y),
                    g.cellSize.x, g.cellSize.y};
        ++i;
    }
}

void clampScroll(View& v, ScrollArea& s) {
    float most = std::max(0.0f, s.contentHeight - v.rect.h);
    s.offset = std::clamp(s.offset, 0.0f, most);
    v.setContentScroll(s.offset);
}

void measure(View& v, ScrollArea& s) {
    float bottom = 0;
    for (auto& ch : v.children())
        if (ch->activeSelf()) bottom = std::max(bottom, ch->rect.y + ch->rect.h);
    s.contentHeight = bottom;
    clampScroll(v, s);
}

void layout(View& v) {
    if (!v.activeSelf()) return;
    if (auto* g = v.get<GridLayout>()) placeGrid(v, *g);
    for (auto& ch : v.children()) layout(*ch);
    if (auto* s = v.get<ScrollArea>())
        measure(v, *s);
    else if (v.contentScroll() != 0)
        v.setContentScroll(0);
}

}  // namespace

void LayoutPass::run(View& root) { layout(root); }

void LayoutPass::Plan::collect(View& v) {
    if (!v.activeSelf()) return;
    if (v.get<GridLayout>()) steps_.push_back({&v, Act::Place});
    for (auto& ch : v.children()) collect(*ch);
    if (v.get<ScrollArea>())
        steps_.push_back({&v, Act::Measure});
    else if (v.contentScroll() != 0)
        steps_.push_back({&v, Act::Unscroll});
}

void LayoutPass::Plan::run() const {
    for (const Step& s : steps_) {
        switch (s.act) {
            case Act::Place:
                if (auto* g = s.view->get<GridLayout>()) placeGrid(*s.view, *g);
                break;
            case Act::Measure:
                if (auto* a = s.view->get<ScrollArea>()) measure(*s.view, *a);
                break;
            case Act::Unscroll: s.view->setContentScroll(0); break;
        }
    }
}

void LayoutPass::scrollBy(View& area, float amount) {
    if (auto* s = area.get<ScrollArea>()) {
        s->offset += amount;
        clampScroll(area, *s);
    }
}

}  // namespace eng
