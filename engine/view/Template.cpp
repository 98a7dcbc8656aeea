#include "engine/view/Template.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/process/ProcessValues.h"
#include "engine/screen/TreeDump.h"

namespace eng {

void* CloneMap::find(const void* p) const {
    if (!mapSorted_) {
        // A key is added twice only with the same copy (a component through two of its types).
        std::sort(map_.begin(), map_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        mapSorted_ = true;
    }
    auto it = std::upper_bound(map_.begin(), map_.end(), p, [](const void* key, const auto& e) { return key < e.first; });
    return it != map_.begin() && std::prev(it)->first == p ? std::prev(it)->second : const_cast<void*>(p);
}

void CloneMap::addExtent(const void* original, size_t size) {
    const char* begin = static_cast<const char*>(original);
    extents_.emplace_back(begin, begin + size);
    sorted_ = false;
}

bool CloneMap::intoOriginal(const void* p) const {
    if (!p) return false;
    if (!sorted_) std::sort(extents_.begin(), extents_.end());
    sorted_ = true;
    const char* at = static_cast<const char*>(p);
    // The last extent starting at or before `at`; extents never overlap.
    auto it = std::upper_bound(extents_.begin(), extents_.end(), std::make_pair(at, at),
                               [](const auto& a, const auto& b) { return a.first < b.first; });
    return it != extents_.begin() && at < std::prev(it)->second;
}

View& instantiateInto(const View& src, View& parent, CloneMap& map) {
    auto copy = std::make_unique<View>(src.name_, src.rect);
    copy->active_ = src.active_;
    copy->clip = src.clip;
    copy->persistent = src.persistent;
    copy->catchesTaps = src.catchesTaps;
    copy->drawsNearRect = src.drawsNearRect;
    // A board copies its tile templates thousands of times: each list is allocated once.
    copy->components_.reserve(src.components_.size());
    copy->children_.reserve(src.children_.size());
    map.add(&src, copy.get());
    map.addExtent(&src, sizeof(View));
    for (auto& c : src.components_) {
        if (c->destroyed()) continue;
        auto cc = c->clone();
        // Fields may hold the component through its most derived type.
        map.add(c.get(), cc.get());
        map.add(dynamic_cast<const void*>(c.get()), dynamic_cast<void*>(cc.get()));
        map.addExtent(dynamic_cast<const void*>(c.get()), c->objectSize());
        copy->attach(std::move(cc));
    }
    View& placed = parent.addChild(std::move(copy));
    for (auto& ch : src.children_)
        if (!ch->destroyPending_) instantiateInto(*ch, placed, map);
    return placed;
}

namespace {

class Repointer final : public References {
public:
    explicit Repointer(const CloneMap& map) : map_(map) {}

private:
    void* visit(const void* p) override { return map_.find(p); }
    const CloneMap& map_;
};

void repointAll(View& v, const CloneMap& map) {
    Repointer repoint(map);
    for (auto& c : v.components()) c->references(repoint);
    for (auto& ch : v.children()) repointAll(*ch, map);
}

// Records what each listed reference points at, leaving it as it is.
class Checker final : public References {
public:
    explicit Checker(const CloneMap& map) : map_(map) {}
    bool stale = false;

private:
    void* visit(const void* p) override {
        if (map_.intoOriginal(p)) stale = true;
        return const_cast<void*>(p);
    }
    const CloneMap& map_;
};

// The component types already told to point into their template.
std::set<std::string, std::less<>>& toldStale() {
    static std::set<std::string, std::less<>> told;
    return told;
}

[[maybe_unused]] const bool kRegistered = ProcessValues::add("Template", [] { toldStale().clear(); });

// A copy still pointing into its template acts on the template, which no one sees: a
// reference to a part of a view or component rather than to the object itself, which the
// copy cannot re-point. Told once per component type, as one template makes many copies.
void checkCopy(const View& v, const CloneMap& map, const std::string& templ) {
    for (auto& c : v.components()) {
        Checker check(map);
        c->references(check);
        if (!check.stale) continue;
        std::string type = TreeDump::typeName(*c);
        if (toldStale().insert(type).second)
            Log::error("A copy of \"" + templ + "\" still points into the template: " + type + " on \"" +
                       v.name() + "\" refers to a part of a view or component there");
    }
    for (auto& ch : v.children()) checkCopy(*ch, map, templ);
}

}  // namespace

void CloneMap::clear() {
    map_.clear();
    extents_.clear();
    mapSorted_ = sorted_ = true;
}

View& instantiate(const View& templ, View& parent) {
    // One map's buffers serve every copy (a board makes thousands); a copy made while
    // another is being made (a component's clone() instantiating) gets a map of its own.
    static CloneMap shared;
    static bool sharedInUse = false;
    CloneMap own;
    CloneMap& map = sharedInUse ? own : shared;
    const bool usesShared = !sharedInUse;
    sharedInUse = true;
    map.clear();
    struct Release {
        bool active;
        ~Release() {
            if (active) sharedInUse = false;
        }
    } release{usesShared};
    // Copy into a holder first, so instantiating a view into its own subtree cannot recurse.
    View holder("holder");
    View& copy = instantiateInto(templ, holder, map);
    repointAll(copy, map);
    checkCopy(copy, map, templ.name());
    return parent.addChild(copy.detach());
}

}  // namespace eng
