#include "engine/view/Template.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/process/ProcessValues.h"
#include "engine/screen/TreeDump.h"
#include "engine/view/CopyPlan.h"

namespace eng {

void CloneMap::sort() const {
    if (sorted_) return;
    // A key is added twice only with the same copy (a component through two of its types).
    std::sort(map_.begin(), map_.end(), [](const Entry& a, const Entry& b) { return a.original < b.original; });
    sorted_ = true;
}

void* CloneMap::find(const void* p) const {
    // A tile's copy maps a few dozen objects and looks up a handful of references: reading
    // the list front to back costs less than sorting it.
    if (map_.size() <= kReadInOrder) {
        for (const Entry& e : map_)
            if (e.original == p) return e.copy;
        return const_cast<void*>(p);
    }
    sort();
    auto it = std::upper_bound(map_.begin(), map_.end(), p, [](const void* key, const Entry& e) { return key < e.original; });
    return it != map_.begin() && std::prev(it)->original == p ? std::prev(it)->copy : const_cast<void*>(p);
}

bool CloneMap::intoOriginal(const void* p) const {
    if (!p) return false;
    const char* at = static_cast<const char*>(p);
    auto inside = [at](const Entry& e) {
        const char* begin = static_cast<const char*>(e.original);
        return begin <= at && at < begin + e.size;
    };
    if (map_.size() <= kReadInOrder) return std::any_of(map_.begin(), map_.end(), inside);
    sort();
    // Objects never overlap: only the last one starting at or before `at` can hold it (its
    // second names, which start inside it, have no size of their own).
    auto it = std::upper_bound(map_.begin(), map_.end(), p, [](const void* key, const Entry& e) { return key < e.original; });
    while (it != map_.begin()) {
        --it;
        if (it->size) return inside(*it);
    }
    return false;
}

std::unique_ptr<View> copyViewAlone(const View& src, size_t components, size_t children) {
    std::unique_ptr<View> copy(new View(View::CopiedName{}, src.name_, src.rect));
    copy->active_ = src.active_;
    copy->clip = src.clip;
    copy->persistent = src.persistent;
    copy->catchesTaps = src.catchesTaps;
    copy->drawsNearRect = src.drawsNearRect;
    copy->drawsAsOneLayer = src.drawsAsOneLayer;
    copy->componentKinds_ = src.componentKinds_;
    // Each list is allocated once, at its final size.
    copy->components_.reserve(components);
    copy->children_.reserve(children);
    return copy;
}

namespace {

// A copy of `src` and its subtree that belongs to no parent yet, so a view copied into
// its own subtree cannot copy itself again.
std::unique_ptr<View> copyOf(const View& src, CloneMap& map) {
    auto copy = copyViewAlone(
        src, static_cast<size_t>(std::count_if(src.components().begin(), src.components().end(), [](auto& c) { return !c->destroyed(); })),
        static_cast<size_t>(std::count_if(src.children().begin(), src.children().end(), [](auto& ch) { return !ch->destroyPending(); })));
    map.add(&src, copy.get(), sizeof(View));
    for (auto& c : src.components()) {
        if (c->destroyed()) continue;
        auto cc = c->clone();
        // Fields may hold the component through its most derived type, which lies elsewhere
        // in the object only under multiple inheritance.
        if (const void* whole = dynamic_cast<const void*>(c.get()); whole != c.get()) {
            map.add(c.get(), cc.get(), 0);
            map.add(whole, dynamic_cast<void*>(cc.get()), c->objectSize());
        } else {
            map.add(c.get(), cc.get(), c->objectSize());
        }
        copy->attach(std::move(cc));
    }
    for (auto& ch : src.children())
        if (!ch->destroyPending()) copy->addChild(copyOf(*ch, map));
    return copy;
}

}  // namespace

namespace {

// Re-points each listed reference into the template at its copy, and notes one that still
// points into the template: at a part of a view or component there rather than the object
// itself, which the copy cannot re-point.
template <class Map>
class Repointer final : public References {
public:
    explicit Repointer(const Map& map) : map_(map) {}
    bool stale = false;

private:
    void* visit(const void* p) override {
        void* copy = map_.find(p);
        if (copy == p && map_.intoOriginal(p)) stale = true;
        return copy;
    }
    const Map& map_;
};

// The same for a copy made by a plan, which answers from the copy before where it can.
class PlanRepointer final : public References {
public:
    explicit PlanRepointer(CopyPlan& plan) : plan_(plan) {}
    bool stale = false;

private:
    void* visit(const void* p) override { return plan_.repoint(p, stale); }
    CopyPlan& plan_;
};

// The component types already told to point into their template.
std::set<std::string, std::less<>>& toldStale() {
    static std::set<std::string, std::less<>> told;
    return told;
}

// The plans of the last templates copied serve their next copies (a board alternates
// between two); a copy made while another is being made (a component's clone()
// instantiating) maps its objects one by one instead.
struct Plans {
    std::array<CopyPlan, 2> plan;
    size_t lastUsed = 0;
    bool inUse = false;
};

Plans& copyPlans() {
    static Plans plans;
    return plans;
}

[[maybe_unused]] const bool kRegistered = ProcessValues::add("Template", [] {
    toldStale().clear();
    // The tree counters start again from nothing, so a plan's note of them means nothing now.
    if (!copyPlans().inUse) copyPlans() = {};
});

// Runs once the whole subtree is copied. A copy still pointing into its template acts on the
// template, which no one sees; told once per component type, as one template makes many copies.
template <class Repoint, class Map>
void repoint(Component& c, Map& map, const std::string& templ) {
    Repoint repoint(map);
    c.references(repoint);
    if (!repoint.stale) return;
    std::string type = TreeDump::typeName(c);
    if (toldStale().insert(type).second)
        Log::error("A copy of \"" + templ + "\" still points into the template: " + type + " on \"" +
                   c.view().name() + "\" refers to a part of a view or component there");
}

template <class Repoint, class Map>
void repointAll(View& v, Map& map, const std::string& templ) {
    for (auto& c : v.components()) repoint<Repoint>(*c, map, templ);
    for (auto& ch : v.children()) repointAll<Repoint>(*ch, map, templ);
}

}  // namespace

View& instantiate(const View& templ, View& parent) {
    Plans& plans = copyPlans();
    std::unique_ptr<View> copy;
    if (plans.inUse) {
        CloneMap map;
        {
            ObjectMemory::Scope cutFromSlabs;
            copy = copyOf(templ, map);
        }
        repointAll<Repointer<CloneMap>>(*copy, map, templ.name());
        return parent.addChild(std::move(copy));
    }
    plans.inUse = true;
    struct Release {
        Plans& plans;
        ~Release() { plans.inUse = false; }
    } release{plans};
    const size_t use = plans.plan[0].root() == &templ ? 0 : plans.plan[1].root() == &templ ? 1 : 1 - plans.lastUsed;
    CopyPlan& plan = plans.plan[use];
    plans.lastUsed = use;
    if (!plan.unchangedSinceLastCopy(templ) && !plan.describes(templ)) plan.make(templ);
    {
        ObjectMemory::Scope cutFromSlabs;
        copy = plan.copy();
    }
    // In the order repointAll would visit them, without walking the copy's tree again.
    plan.beginRepoint();
    for (size_t i = 0; i < plan.componentCount(); ++i) repoint<PlanRepointer>(plan.componentCopy(i), plan, templ.name());
    plan.endRepoint();
    View& added = parent.addChild(std::move(copy));
    plan.noteCopyDone();
    return added;
}

}  // namespace eng
