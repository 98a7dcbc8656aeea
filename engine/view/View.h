#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/backend/Geometry.h"
#include "engine/view/Component.h"
#include "engine/view/ObjectMemory.h"
#include "engine/view/OwningList.h"
#include "engine/view/TreeRevision.h"

namespace eng {

// What the clip player writes into a view: applied around the view's centre, to the view
// and everything below it, on top of its layout.
struct ClipTransform {
    float scale = 1;
    float alpha = 1;
    float offsetX = 0, offsetY = 0;  // design units
    float rotation = 0;              // degrees
    bool operator==(const ClipTransform&) const = default;
};

// How an animated layout (GridLayout::glideSeconds) moves a view: it is drawn and hit
// `shift` away from its layout rectangle while the shift eases from `from` to nothing, so
// `rect` is the view's new place at once and stays what a layout reads.
struct LayoutMotion {
    Vec2 shift;
    Vec2 from;
    double start = 0;  // game time the glide began
    int cell = -1;     // the cell the last pass gave the view; -1: none
    bool gliding = false;
};

class View;
// A view's children and components, in the memory of the view's own template copy.
using ViewList = OwningList<View>;
using ComponentList = OwningList<Component>;

// A named view object: an active flag, a parent, ordered children, a rectangle and
// components. `rect` is local: x and y are the top-left corner relative to the parent's
// top-left corner, in design units (y downwards).
class View {
public:
    explicit View(std::string name, Rect rect = {});
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    // From the slab of the template copy being made, if any (ObjectMemory).
    static void* operator new(std::size_t bytes) { return ObjectMemory::allocate(bytes); }
    static void operator delete(void* p) noexcept { ObjectMemory::release(p); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // `prefix` followed by `number` in decimal ("Tile12"), written in place.
    void setName(std::string_view prefix, long long number);

    // ---- hierarchy
    View* parent() const { return parent_; }
    // Appends `child` as the last child and returns it. (Inline: a board's build adds
    // thousands of views.)
    View& addChild(std::unique_ptr<View> child) {
        ++TreeRevision::shape;
        child->parent_ = this;
        children_.push_back(std::move(child));
        return *children_.back();
    }
    View& addChild(std::string name, Rect rect = {});
    size_t childCount() const { return children_.size(); }
    // Asks for the view's memory ahead of a walk that will read it: walking thousands of
    // tiles, each step otherwise waits on memory for the view it just found.
    void prefetch() const {
        const char* at = reinterpret_cast<const char*>(this);
        for (size_t line = 0; line < sizeof(View); line += 64) __builtin_prefetch(at + line);
        __builtin_prefetch(at + sizeof(View) - 1);
    }
    View& child(size_t index) const { return *children_.at(index); }
    const ViewList& children() const { return children_; }
    // Position among the parent's children. Moving to `index` shifts the children between
    // the old and the new position by one (the others keep their order).
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Moves children as setSiblingIndex(targets[i]) on the child then at position i would,
    // for i = 0, 1, ... in turn, without the quadratic cost of those calls (a shuffle).
    void moveChildren(const std::vector<int>& targets);
    // Takes this view out of its parent and hands it over.
    std::unique_ptr<View> detach();
    // Destroys this view and its subtree at the end of the current frame step.
    void destroyLater() {
        destroyPending_ = true;
        ++TreeRevision::removals;
    }
    bool destroyPending() const { return destroyPending_; }
    // Path from the root's child down, "Board/Grid/Tile3" (the root's own name left out).
    std::string path() const;

    // ---- active flags
    bool activeSelf() const { return active_; }
    void setActive(bool active) {
        if (active_ != active) ++TreeRevision::shape;
        active_ = active;
    }
    bool activeInHierarchy() const;

    // ---- layout and position
    Rect rect;
    LayoutMotion motion;  // before the clip, which would leave a gap before it
    ClipTransform clip;
    // The rectangle in design units on the screen, from the layout alone (no clip transform;
    // scrolling and layout motion included).
    Rect screenRect() const;
    // The same without layout motion: where the view comes to rest once its glide is over.
    Rect placedRect() const;
    // How far a scroll area has moved its children up; set by the runtime's layout pass.
    float contentScroll() const { return contentScroll_; }
    void setContentScroll(float y) { contentScroll_ = y; }
    // The view's centre in world units (design units / 100), including its clip offset.
    Vec2 worldPosition() const;
    // Moves the view so that worldPosition() becomes `p`.
    void setWorldPosition(Vec2 p);

    // ---- search
    // Depth-first search below this view (not the view itself), inactive views included.
    View* find(std::string_view name) const;
    // A path of child names relative to this view, "Grid/Tile3".
    View* findPath(std::string_view path) const;

    // ---- components
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    void attach(std::unique_ptr<Component> component) {
        ++TreeRevision::shape;
        componentKinds_ |= kindBit(component->kind());
        component->view_ = this;
        components_.push_back(std::move(component));
    }
    const ComponentList& components() const { return components_; }
    // False when no component of kind `k` is attached (true may still find it destroyed).
    bool mayHold(ComponentKind k) const { return componentKinds_ & kindBit(k); }
    // On this view.
    template <class T>
    T* get() const {
        if (!mayHoldA<T>()) return nullptr;
        for (auto& c : components_)
            if (auto* t = as<T>(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    // `c` as a T, or null.
    template <class T>
    static T* as(Component* c) {
        if constexpr (HasOwnKind<T>)
            return c->kind() == T::kKind ? static_cast<T*>(c) : nullptr;
        else if constexpr (requires { T::kKind; }) {
            // A game type: only a component of its engine type's kind can be one, and one of
            // exactly that type (the usual find) needs no search of its bases.
            if (c->kind() != T::kKind) return nullptr;
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : dynamic_cast<T*>(c);
        }
        else
            return dynamic_cast<T*>(c);
    }
    // On this view or below it, depth first, inactive views included unless `activeOnly`.
    template <class T>
    T* getInChildren(bool activeOnly = false) const {
        if (activeOnly && !active_) return nullptr;
        if (auto* t = get<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getInChildren<T>(activeOnly)) return t;
        return nullptr;
    }
    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool activeOnly = false) const {
        if (activeOnly && !active_) return;
        if (mayHoldA<T>())
            for (auto& c : components_)
                if (auto* t = as<T>(c.get()); t && !c->destroyed()) out.push_back(t);
        for (auto& ch : children_) ch->getAllInChildren<T>(out, activeOnly);
    }

    // False lets taps pass through the view and everything below it (a tile flying off the
    // board must not swallow taps meant for the tiles it crosses).
    bool catchesTaps = true;

    // Everything this view and those below it draw lies within its rectangle grown by its
    // own size on every side, wherever its clip moves it (a tile and its shadow): a frame
    // may then leave the whole subtree out while the view lies far outside its scroll area,
    // as it would leave out each of its items.
    bool drawsNearRect = false;

    // The view and those below it are one object on screen (a tile): its frame lists them
    // inside a layer, which a renderer may draw from one picture of them while the view is
    // scaled, turned or faded. A view within such a view starts no layer of its own.
    bool drawsAsOneLayer = false;

    // ---- screens
    // Survives screen changes (kept in the runtime's persistent layer).
    bool persistent = false;

    // Removes destroyed components and children marked destroyLater, recursively.
    void sweep();

private:
    friend std::unique_ptr<View> copyViewAlone(const View&, size_t, size_t);
    friend class CopyPlan;
    // attach() for a copy of one of the template's components: copyViewAlone took the
    // template's kinds (a superset of what the copy keeps), so the kind is not asked again.
    void attachCopy(std::unique_ptr<Component> component) {
        ++TreeRevision::shape;
        component->view_ = this;
        components_.push_back(std::move(component));
    }
    // Whether a T may be attached here: a type with an engine kind only among components of
    // that kind; any other type anywhere.
    template <class T>
    bool mayHoldA() const {
        if constexpr (requires { T::kKind; })
            return mayHold(T::kKind);
        else
            return !components_.empty();
    }
    // For copyViewAlone: the name copied straight into place.
    struct CopiedName {};
    View(CopiedName, const std::string& name, Rect r) : rect(r), name_(name) {}
    std::string name_;
    bool active_ = true;
    bool destroyPending_ = false;
    unsigned short componentKinds_ = 0;  // kindBit of every component attached and not swept
    float contentScroll_ = 0;
    View* parent_ = nullptr;
    ViewList children_;
    ComponentList components_;
};

// Calls `f` on each child of `v` in order, asking for the memory of the children a few
// places ahead and of their children (View::prefetch), so a walk through a long list of
// tiles waits on memory for several at once instead of one after another.
template <class F>
void forEachChildAhead(const View& v, F&& f) {
    constexpr size_t kAhead = 8;
    const ViewList& kids = v.children();
    const size_t n = kids.size();
    for (size_t i = 0; i < n && i < kAhead; ++i) kids[i]->prefetch();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) kids[i + kAhead]->prefetch();
        // Half as far ahead, the child asked for before has come: its own first children
        // next (its own walk asks for the rest as it goes).
        if (i + kAhead / 2 < n) {
            const ViewList& grandchildren = kids[i + kAhead / 2]->children();
            for (size_t k = 0; k < grandchildren.size() && k < kAhead; ++k) grandchildren[k]->prefetch();
        }
        f(*kids[i]);
    }
}

}  // namespace eng
