#pragma once
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "engine/view/TreeRevision.h"

namespace eng {

class View;

// The engine's own component types, so the frame loop can find them without a dynamic_cast
// (a failed one compares type names and dominated the frame time).
enum class ComponentKind : unsigned char {
    Other, Behaviour, Image, Label, Button, Toggle, ProgressBar, GridLayout, ScrollArea, Animator, AudioSource
};

// Maps the objects of a copied subtree to their copies during instantiation.
class CloneMap {
public:
    void add(const void* original, void* copy) { map_[original] = copy; }
    // The copy of `p` when `p` lies in the copied subtree, else `p` itself (a reference to
    // something outside the template keeps pointing there).
    template <class T>
    T* operator()(T* p) const {
        auto it = map_.find(p);
        return it == map_.end() ? p : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> map_;
};

// Something attached to a view: a label, an image, a game behaviour. Owned by its view.
class Component {
public:
    virtual ~Component() = default;

    View& view() const { return *view_; }
    // Which engine type this is (game types report the engine type they derive from).
    virtual ComponentKind kind() const { return ComponentKind::Other; }

    // A copy for instantiate(); the engine attaches it to the copied view.
    virtual std::unique_ptr<Component> clone() const = 0;
    // Called on every copy once the whole subtree is copied: re-point references to views
    // and components of the template at their copies.
    virtual void remap(const CloneMap&) {}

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
#define QUILLMERE_COMPONENT_KIND(Type)                                          \
    using KindOwner = Type;                                                     \
    static constexpr ComponentKind kKind = ComponentKind::Type;                 \
    ComponentKind kind() const override { return kKind; }

template <class T>
concept HasOwnKind = requires { typename T::KindOwner; } && std::is_same_v<typename T::KindOwner, T>;

// Gives a component its clone() through its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng
