#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/view/ObjectMemory.h"
#include "engine/view/TreeRevision.h"

namespace eng {

class View;

// The engine's own component types, so the frame loop can find them without a dynamic_cast
// (a failed one compares type names and dominated the frame time).
enum class ComponentKind : unsigned char {
    Other, Behaviour, Image, Label, Button, Toggle, ProgressBar, GridLayout, ScrollArea, Animator, AudioSource
};

// A set of kinds, one bit each: what a view holds, so a search can pass a view over without
// reading its components.
constexpr unsigned short kindBit(ComponentKind k) { return static_cast<unsigned short>(1u << static_cast<unsigned>(k)); }
// The last kind must fit the set's 16 bits (a kind added after AudioSource takes its place here).
static_assert(static_cast<unsigned>(ComponentKind::AudioSource) < 16);

// Maps the objects of a copied subtree to their copies during instantiation.
class CloneMap {
public:
    // `original` is copied as `copy`; `size` is the original object's size, the bytes that
    // count as inside it for the check after the copy (0 for a second name of an object
    // already added, a component through another of its types).
    void add(const void* original, void* copy, size_t size) {
        map_.push_back({original, copy, size});
        sorted_ = false;
    }
    // The copy of `p` when `p` lies in the copied subtree, else `p` itself (a reference to
    // something outside the template keeps pointing there).
    void* find(const void* p) const;
    // Whether `p` points anywhere into a view or component of the copied subtree.
    bool intoOriginal(const void* p) const;

private:
    struct Entry {
        const void* original;
        void* copy;
        size_t size;
    };
    // A template copies a few dozen objects: a flat list read in order, sorted once it is
    // first read if long.
    static constexpr size_t kReadInOrder = 64;
    void sort() const;
    mutable std::vector<Entry> map_;
    mutable bool sorted_ = true;
};

// Walks a component's references to views and components: a component lists them once,
// in references(), and a template copy re-points them at the copies through that list.
//
//     void references(eng::References& r) override { r(face, caption, buttons); }
class References {
public:
    template <class T>
    References& operator()(T*& p) {
        p = static_cast<T*>(visit(p));
        return *this;
    }
    template <class T>
    References& operator()(std::vector<T*>& ps) {
        for (auto& p : ps) (*this)(p);
        return *this;
    }
    template <class T, size_t N>
    References& operator()(std::array<T*, N>& ps) {
        for (auto& p : ps) (*this)(p);
        return *this;
    }
    template <class A, class B, class... More>
    References& operator()(A& a, B& b, More&... more) {
        (*this)(a);
        (*this)(b);
        ((*this)(more), ...);
        return *this;
    }

protected:
    ~References() = default;
    // Returns what the reference should point at from now on.
    virtual void* visit(const void* p) = 0;
};

// Something attached to a view: a label, an image, a game behaviour. Owned by its view.
class Component {
public:
    virtual ~Component() = default;
    // From the slab of the template copy being made, if any (ObjectMemory).
    static void* operator new(std::size_t bytes) { return ObjectMemory::allocate(bytes); }
    static void operator delete(void* p) noexcept { ObjectMemory::release(p); }

    View& view() const { return *view_; }
    // Which engine type this is (game types report the engine type they derive from).
    virtual ComponentKind kind() const { return ComponentKind::Other; }

    // A copy for instantiate(); the engine attaches it to the copied view.
    virtual std::unique_ptr<Component> clone() const = 0;
    // Lists every field that refers to a view or a component (References above). Called on
    // every copy once the whole subtree is copied, to re-point those into the template at
    // their copies, and again to check that none still points into the template.
    virtual void references(References&) {}
    // The size of the whole object, so that a pointer anywhere into it counts as into it.
    virtual size_t objectSize() const = 0;

    // Removes the component at the end of the current frame step; a removed behaviour is
    // never started or updated again, and its routines stop.
    void destroySelf() {
        destroyed_ = true;
        ++TreeRevision::removals;
    }
    bool destroyed() const { return destroyed_; }

protected:
    Component() = default;
    Component(const Component&) : view_(nullptr), destroyed_(false) {}
    Component& operator=(const Component&) = delete;

private:
    friend class View;
    View* view_ = nullptr;
    bool destroyed_ = false;
};

// Engine component types declare their kind with this, so View::get<T> can skip dynamic_cast.
// No type below one of them reports another kind (final), so a kind also rules out every
// game type derived from a different engine type.
#define QUILLMERE_COMPONENT_KIND(Type)                                          \
    using KindOwner = Type;                                                     \
    static constexpr ComponentKind kKind = ComponentKind::Type;                 \
    ComponentKind kind() const final { return kKind; }

template <class T>
concept HasOwnKind = requires { typename T::KindOwner; } && std::is_same_v<typename T::KindOwner, T>;

// Gives a component its clone() through its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        static_assert(alignof(Derived) <= ObjectMemory::kAlign, "ObjectMemory aligns no further");
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    size_t objectSize() const override { return sizeof(Derived); }
};

}  // namespace eng
