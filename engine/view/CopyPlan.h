#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

namespace eng {

class Component;
class View;

// What a template is made of, read once for its many copies (a board copies one tile
// template thousands of times): its views in the order they are copied, each view's
// components and children, and its objects sorted by address, so a copy re-points its
// references by lookup instead of mapping every object anew. Before each copy the plan is
// checked against the template, object by object and type by type, and made again if the
// template has changed.
class CopyPlan {
public:
    const View* root() const { return root_; }
    // Whether the plan still describes `templ`: the same views and components, of the same
    // types, in the same places (views marked for removal and removed components left out).
    bool describes(const View& templ) const;
    // Whether no view tree has changed shape since the copy made last, which must have been
    // of `templ`: then the plan still describes it, and need not be checked.
    bool unchangedSinceLastCopy(const View& templ) const;
    // Notes that the copy made last is done, its tree changes included.
    void noteCopyDone();
    void make(const View& templ);
    // A new copy of the template, references not yet re-pointed (see find).
    std::unique_ptr<View> copy();
    // The components of the copy made last, in copy order (each view's, then its children's).
    size_t componentCount() const { return parts_.size(); }
    Component& componentCopy(size_t i) const { return *static_cast<Component*>(copies_[nodes_.size() + i]); }

    // Re-pointing the copy made last, its references visited in the same order for every
    // copy: between begin and end, as CloneMap would, the copy of each `p` in turn when `p` is
    // a view or component of the template, else `p`, with `stale` set when `p` still points
    // anywhere into one of them. The answers of one copy are kept and serve the next copies
    // while their references are the same.
    void beginRepoint();
    void* repoint(const void* p, bool& stale);
    void endRepoint();

private:
    struct Node {
        const View* view;
        uint32_t components;  // its kept components, next in parts_
        uint32_t children;    // its kept children, the nodes that follow in copy order
    };
    struct Part {
        const Component* component;
        const std::type_info* type;
    };
    // An object of the template by address, with the index of its copy in copies_; a
    // component named through its most derived type too has a second entry, with no size.
    struct Original {
        const void* at;
        uint32_t copy;
        bool whole;   // at the component's most derived type, which its copy is cast to
        size_t size;  // the bytes that count as inside it
    };

    // A reference as re-pointed in a copy before: to the copy of copies_[copy], or kept.
    struct Seen {
        const void* original;
        uint32_t copy;
        bool whole;
        bool stale;
    };
    static constexpr uint32_t kKept = ~uint32_t{0};
    const Original* originalAt(const void* p) const;
    bool intoOriginal(const void* p) const;
    void* copyOf(uint32_t copy, bool whole) const;
    void add(const View& v);
    bool matches(const View& v, size_t& node, size_t& part) const;
    std::unique_ptr<View> copyNode(size_t& node, size_t& part);

    const View* root_ = nullptr;
    bool copied_ = false;  // a copy was made since make()
    uint64_t shape_ = 0, removals_ = 0;
    std::vector<Node> nodes_;
    std::vector<Part> parts_;
    std::vector<Original> originals_;  // sorted by address
    std::vector<void*> copies_;        // views by node, then components by part
    std::vector<Seen> seen_;           // the references in visiting order
    size_t cursor_ = 0;
    bool seenHolds_ = false;  // seen_ tells every reference of a copy
    bool recording_ = false, strayed_ = false;
};

}  // namespace eng
