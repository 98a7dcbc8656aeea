#include "engine/view/View.h"

#include <algorithm>

namespace eng {

View::View(std::string name, Rect r) : rect(r), name_(std::move(name)) {}

View::~View() {
    // Components first: a behaviour's routines may still point into the children.
    components_.clear();
    children_.clear();
}

View& View::addChild(std::unique_ptr<View> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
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

bool View::activeInHierarchy() const {
    for (const View* v = this; v; v = v->parent_)
        if (!v->active_) return false;
    return true;
}

Rect View::screenRect() const {
    Rect r = rect;
    for (const View* p = parent_; p; p = p->parent_) {
        r.x += p->rect.x;
        r.y += p->rect.y - p->contentScroll_;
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

void View::attach(std::unique_ptr<Component> component) {
    component->view_ = this;
    components_.push_back(std::move(component));
}

void View::sweep() {
    std::erase_if(components_, [](auto& c) { return c->destroyed(); });
    std::erase_if(children_, [](auto& c) { return c->destroyPending_; });
    for (auto& ch : children_) ch->sweep();
}

}  // namespace eng
