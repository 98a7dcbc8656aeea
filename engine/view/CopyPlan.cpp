#include "engine/view/CopyPlan.h"

#include <algorithm>

#include "engine/view/Template.h"
#include "engine/view/TreeRevision.h"

namespace eng {

void CopyPlan::make(const View& templ) {
    root_ = &templ;
    copied_ = false;
    nodes_.clear();
    parts_.clear();
    originals_.clear();
    add(templ);
    const uint32_t views = static_cast<uint32_t>(nodes_.size());
    for (uint32_t i = 0; i < views; ++i) originals_.push_back({nodes_[i].view, i, false, sizeof(View)});
    for (uint32_t i = 0; i < parts_.size(); ++i) {
        const Component* c = parts_[i].component;
        // Fields may hold the component through its most derived type, which lies elsewhere
        // in the object only under multiple inheritance.
        const void* whole = dynamic_cast<const void*>(c);
        if (whole != c) {
            originals_.push_back({c, views + i, false, 0});
            originals_.push_back({whole, views + i, true, c->objectSize()});
        } else {
            originals_.push_back({c, views + i, false, c->objectSize()});
        }
    }
    std::sort(originals_.begin(), originals_.end(), [](const Original& a, const Original& b) { return a.at < b.at; });
    copies_.assign(nodes_.size() + parts_.size(), nullptr);
    seen_.clear();
    seenHolds_ = false;
}

void CopyPlan::add(const View& v) {
    const size_t at = nodes_.size();
    nodes_.push_back({&v, 0, 0});
    uint32_t components = 0, children = 0;
    for (auto& c : v.components())
        if (!c->destroyed()) {
            parts_.push_back({c.get(), &typeid(*c)});
            ++components;
        }
    for (auto& ch : v.children())
        if (!ch->destroyPending()) {
            add(*ch);
            ++children;
        }
    nodes_[at].components = components;
    nodes_[at].children = children;
}

bool CopyPlan::unchangedSinceLastCopy(const View& templ) const {
    // Every change that could make the plan wrong (a view or component added, removed,
    // moved or marked for removal) moves one of the counters on.
    return copied_ && root_ == &templ && shape_ == TreeRevision::shape && removals_ == TreeRevision::removals;
}

void CopyPlan::noteCopyDone() {
    copied_ = true;
    shape_ = TreeRevision::shape;
    removals_ = TreeRevision::removals;
}

bool CopyPlan::describes(const View& templ) const {
    if (root_ != &templ) return false;
    size_t node = 0, part = 0;
    return matches(templ, node, part) && node == nodes_.size() && part == parts_.size();
}

bool CopyPlan::matches(const View& v, size_t& node, size_t& part) const {
    if (node >= nodes_.size() || nodes_[node].view != &v) return false;
    const Node& n = nodes_[node++];
    uint32_t kept = 0;
    for (auto& c : v.components()) {
        if (c->destroyed()) continue;
        if (part >= parts_.size() || parts_[part].component != c.get() || *parts_[part].type != typeid(*c)) return false;
        ++part;
        ++kept;
    }
    if (kept != n.components) return false;
    kept = 0;
    for (auto& ch : v.children()) {
        if (ch->destroyPending()) continue;
        if (!matches(*ch, node, part)) return false;
        ++kept;
    }
    return kept == n.children;
}

std::unique_ptr<View> CopyPlan::copy() {
    size_t node = 0, part = 0;
    return copyNode(node, part);
}

std::unique_ptr<View> CopyPlan::copyNode(size_t& node, size_t& part) {
    const Node& n = nodes_[node];
    auto copy = copyViewAlone(*n.view, n.components, n.children);
    copies_[node++] = copy.get();
    for (uint32_t k = 0; k < n.components; ++k, ++part) {
        auto cc = parts_[part].component->clone();
        copies_[nodes_.size() + part] = cc.get();
        copy->attachCopy(std::move(cc));
    }
    for (uint32_t k = 0; k < n.children; ++k) copy->addChild(copyNode(node, part));
    return copy;
}

const CopyPlan::Original* CopyPlan::originalAt(const void* p) const {
    auto it = std::lower_bound(originals_.begin(), originals_.end(), p,
                               [](const Original& o, const void* key) { return o.at < key; });
    return it == originals_.end() || it->at != p ? nullptr : &*it;
}

void* CopyPlan::copyOf(uint32_t copy, bool whole) const {
    void* c = copies_[copy];
    return whole ? dynamic_cast<void*>(static_cast<Component*>(c)) : c;
}

void CopyPlan::beginRepoint() {
    cursor_ = 0;
    strayed_ = false;
    recording_ = !seenHolds_;
    if (recording_) seen_.clear();
}

void* CopyPlan::repoint(const void* p, bool& stale) {
    if (!recording_ && !strayed_ && cursor_ < seen_.size() && seen_[cursor_].original == p) {
        const Seen& s = seen_[cursor_++];
        stale |= s.stale;
        return s.copy == kKept ? const_cast<void*>(p) : copyOf(s.copy, s.whole);
    }
    // Not as in the copy before (the first copy, or a reference that changed since): looked up.
    const Original* o = originalAt(p);
    const Seen s{p, o ? o->copy : kKept, o && o->whole, !o && intoOriginal(p)};
    if (recording_)
        seen_.push_back(s);
    else
        strayed_ = true;
    ++cursor_;
    stale |= s.stale;
    return s.copy == kKept ? const_cast<void*>(p) : copyOf(s.copy, s.whole);
}

void CopyPlan::endRepoint() {
    // A copy that strayed from the answers kept, or visited more or fewer references, has its
    // own answers kept next time.
    seenHolds_ = recording_ || (!strayed_ && cursor_ == seen_.size());
}

bool CopyPlan::intoOriginal(const void* p) const {
    if (!p) return false;
    const char* at = static_cast<const char*>(p);
    // Objects never overlap: only the last one starting at or before `p` can hold it (a
    // component's second name, which starts inside it, has no size of its own).
    auto it = std::upper_bound(originals_.begin(), originals_.end(), p,
                               [](const void* key, const Original& o) { return key < o.at; });
    while (it != originals_.begin()) {
        --it;
        if (it->size) return at < static_cast<const char*>(it->at) + it->size;
    }
    return false;
}

}  // namespace eng
