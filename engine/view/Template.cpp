#include "engine/view/Template.h"

namespace eng {

View& instantiateInto(const View& src, View& parent, CloneMap& map) {
    auto copy = std::make_unique<View>(src.name_, src.rect);
    copy->active_ = src.active_;
    copy->clip = src.clip;
    copy->persistent = src.persistent;
    copy->catchesTaps = src.catchesTaps;
    map.add(&src, copy.get());
    for (auto& c : src.components_) {
        if (c->destroyed()) continue;
        auto cc = c->clone();
        // Fields may hold the component through its most derived type.
        map.add(c.get(), cc.get());
        map.add(dynamic_cast<const void*>(c.get()), dynamic_cast<void*>(cc.get()));
        copy->attach(std::move(cc));
    }
    View& placed = parent.addChild(std::move(copy));
    for (auto& ch : src.children_)
        if (!ch->destroyPending_) instantiateInto(*ch, placed, map);
    return placed;
}

namespace {
void remapAll(View& v, const CloneMap& map) {
    for (auto& c : v.components()) c->remap(map);
    for (auto& ch : v.children()) remapAll(*ch, map);
}
}  // namespace

View& instantiate(const View& templ, View& parent) {
    // Copy into a holder first, so instantiating a view into its own subtree cannot recurse.
    CloneMap map;
    View holder("holder");
    View& copy = instantiateInto(templ, holder, map);
    remapAll(copy, map);
    return parent.addChild(copy.detach());
}

}  // namespace eng
