#include "engine/view/View.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/process/ProcessValues.h"
namespace eng {
namespace {
// The tree counters are inline in their header; views are what move them on, so their reset
// lives here, linked wherever a view is.
[[maybe_unused]] const bool kRegistered = ProcessValues::add("TreeRevision", [] {
    TreeRevision::shape = 0;
    TreeRevision::removals = 0;
});
}  // namespace

static_assert(alignof(View) <= ObjectMemory::kAlign, "ObjectMemory aligns no further");

View::View(std::string name, Rect r) : rect(r), name_(std::move(name)) {}

View::~View() {
    ++TreeRevision::shape;
    // Components first: a behaviour's routines may still point into the children.
    components_.clear();
    children_.clear();
}

View& View::addChild(std::string name, Rect r) {
    return addChild(std::make_unique<View>(std::move(name), r));
}

int View::siblingIndex() const {
    if (!parent_) return 0;
    auto& sibs = parent_->children_;
    for (size_t i = 0; i < sibs.size(); ++i)
        if (sibs[i].get() == this) return static_cast<int>(i);
    return 0;
}

void View::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sibs = parent_->children_;
    int last = static_cast<int>(sibs.size()) - 1;
    index = std::clamp(index, 0, last);
    int from = siblingIndex();
    if (from == index) return;
    ++TreeRevision::shape;
    // Same as removing the child and inserting it at `index`: the ones in between shift by one.
    auto first = sibs.begin();
    if (from < index)
        std::rotate(first + from, first + from + 1, first + index + 1);
    else
        std::rotate(first + index, first + from, first + from + 1);
}

std::unique_ptr<View> View::detach() {
    if (!parent_) return nullptr;
    auto& sibs = parent_->children_;
    auto it = std::find_if(sibs.begin(), sibs.end(), [this](auto& c) { return c.get() == this; });
    ++TreeRevision::shape;
    std::unique_ptr<View> self = std::move(*it);
    sibs.erase(it);
    parent_ = nullptr;
    return self;
}

std::string View::path() const {
    if (!parent_) return {};
    std::string out = name_;
    for (const View* v = parent_; v->parent_; v = v->parent_) out = v->name_ + "/" + out;
    return out;
}

void View::setName(std::string_view prefix, long long number) {
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    name_.assign(prefix);
    name_.append(digits, static_cast<size_t>(end - digits));
}

bool View::activeInHierarchy() const {
    for (const View* v = this; v; v = v->parent_)
        if (!v->active_) return false;
    return true;
}

Rect View::screenRect() const {
    Rect r = rect;
    r.x += motion.shift.x;
    r.y += motion.shift.y;
    for (const View* p = parent_; p; p = p->parent_) {
        r.x += p->rect.x + p->motion.shift.x;
        r.y += p->rect.y + p->motion.shift.y - p->contentScroll_;
    }
    return r;
}

Rect View::placedRect() const {
    Rect r = screenRect();
    for (const View* v = this; v; v = v->parent_) {
        r.x -= v->motion.shift.x;
        r.y -= v->motion.shift.y;
    }
    return r;
}

Vec2 View::worldPosition() const {
    Vec2 c = screenRect().centre();
    return {(c.x + clip.offsetX) / kDesignUnitsPerWorldUnit, (c.y + clip.offsetY) / kDesignUnitsPerWorldUnit};
}

void View::setWorldPosition(Vec2 p) {
    Vec2 now = worldPosition();
    rect.x += (p.x - now.x) * kDesignUnitsPerWorldUnit;
    rect.y += (p.y - now.y) * kDesignUnitsPerWorldUnit;
}

View* View::find(std::string_view name) const {
    for (auto& ch : children_) {
        if (ch->name_ == name) return ch.get();
        if (View* v = ch->find(name)) return v;
    }
    return nullptr;
}

View* View::findPath(std::string_view path) const {
    const View* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const View* next = nullptr;
        for (auto& ch : at->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<View*>(at);
}

void View::sweep() {
    if (components_.eraseIf([](auto& c) { return c->destroyed(); }) > 0) {
        ++TreeRevision::shape;
        componentKinds_ = 0;
        for (auto& c : components_) componentKinds_ |= kindBit(c->kind());
    }
    children_.eraseIf([](auto& c) { return c->destroyPending_; });  // their destructors count
    for (auto& ch : children_) ch->sweep();
}

void View::moveChildren(const std::vector<int>& targets) {
    const int n = static_cast<int>(children_.size());
    if (n < 2 || targets.empty()) return;
    ++TreeRevision::shape;
    // Positions in blocks of a few times sqrt(n): each move finds, removes and inserts in
    // O(sqrt(n)) instead of shifting the whole list. Finding reads the blocks' sizes (a list of
    // their own) one by one, while shifting within a block moves many at once: fewer, longer
    // blocks are quicker.
    const size_t block = 4 * static_cast<size_t>(std::sqrt(static_cast<double>(n))) + 1;
    std::vector<std::vector<int>> blocks;
    std::vector<int> sizes;
    for (int i = 0; i < n; ++i) {
        if (blocks.empty() || blocks.back().size() == block) {
            blocks.emplace_back().reserve(2 * block + 1);
            sizes.push_back(0);
        }
        blocks.back().push_back(i);
        ++sizes.back();
    }
    // The block holding position `pos` and the offset in it; with `atEnd`, a position one
    // past a block's last element stays in that block (an insertion there).
    auto locate = [&sizes](int pos, bool atEnd) {
        size_t b = 0;
        const size_t last = sizes.size() - 1;
        while (b < last && (atEnd ? pos > sizes[b] : pos >= sizes[b])) pos -= sizes[b++];
        return std::pair{b, pos};
    };
    for (int i = 0; i < n && i < static_cast<int>(targets.size()); ++i) {
        const int to = std::clamp(targets[static_cast<size_t>(i)], 0, n - 1);
        if (to == i) continue;
        auto [from, at] = locate(i, false);
        const int moved = blocks[from][static_cast<size_t>(at)];
        blocks[from].erase(blocks[from].begin() + at);
        --sizes[from];
        auto [into, off] = locate(to, true);
        auto& dst = blocks[into];
        dst.insert(dst.begin() + off, moved);
        ++sizes[into];
        if (dst.size() > 2 * block) {
            std::vector<int> tail(dst.begin() + static_cast<long>(block), dst.end());
            tail.reserve(2 * block + 1);
            dst.resize(block);
            sizes[into] = static_cast<int>(block);
            sizes.insert(sizes.begin() + static_cast<long>(into) + 1, static_cast<int>(tail.size()));
            blocks.insert(blocks.begin() + static_cast<long>(into) + 1, std::move(tail));
        }
    }
    ViewList ordered;
    ordered.reserve(children_.size());
    for (auto& b : blocks)
        for (int i : b) ordered.push_back(std::move(children_[static_cast<size_t>(i)]));
    children_ = std::move(ordered);
}

}  // namespace eng
