#pragma once
#include <cstddef>
#include <new>

namespace eng {

namespace object_memory {
// Views, components and their lists hold nothing aligned beyond a pointer or a double; a
// finer grain keeps a tile's copy small (Cloneable checks each component type).
inline constexpr std::size_t kAlign = alignof(double) > alignof(void*) ? alignof(double) : alignof(void*);
constexpr std::size_t roundUp(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }
// Each allocation starts with the slab it was cut from (null for one of its own) and, where
// freed parts are poisoned for the address sanitizer, its size.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kHeader = roundUp(2 * sizeof(void*));
#else
inline constexpr std::size_t kHeader = roundUp(sizeof(void*));
#endif
}  // namespace object_memory

// Where views, components and the lists inside views live. While a template copy is made (a
// Scope is open), every view, component and list is cut in turn from a slab of a few dozen
// kilobytes, so a board's thousands of tiles cost a few hundred allocations instead of one
// or more each, and a tile's parts lie together in memory. The slab is kept from one copy
// to the next; a new one is started when the next part does not fit. Every object keeps
// its own lifetime all the same: a slab goes back to the heap once a newer one has taken
// its place and the last object cut from it is freed. Outside a scope, and for a part too
// big to share a slab, each object gets an allocation of its own.
class ObjectMemory {
public:
    static void* allocate(std::size_t bytes);
    static void release(void* p) noexcept;

    static constexpr std::size_t kAlign = object_memory::kAlign;
    // What allocate(bytes) takes from a slab.
    static constexpr std::size_t footprint(std::size_t bytes) {
        return object_memory::kHeader + object_memory::roundUp(bytes);
    }
    // The room a slab offers its parts; a part of more than a quarter of it is allocated alone.
    static constexpr std::size_t kSlabBytes = 32 * 1024;

    // How many slabs this thread holds: the current one and those with parts still alive.
    static std::size_t slabsHeld();

    // Open while a copy is made; scopes nest (a copy made while another is being made) and
    // share the slab.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

private:
    // A new slab, or an allocation of the part's own.
    static void* allocateElsewhere(std::size_t bytes);
};

namespace object_memory {

struct Slab {
    std::size_t live = 0;  // objects cut from it and not yet freed
    bool current = true;   // new parts may still be cut from it
    char* next = nullptr;
    char* end = nullptr;
};

struct Header {
    Slab* slab;  // null: an allocation of its own
#if defined(__SANITIZE_ADDRESS__)
    std::size_t bytes;
#endif
};

// The thread's slab being cut and its open scopes (ObjectMemory.cpp keeps them).
inline thread_local Slab* currentSlab = nullptr;
inline thread_local int openScopes = 0;

// A part bigger than this gets an allocation of its own rather than ending a slab early.
inline constexpr std::size_t kLargestShared = ObjectMemory::kSlabBytes / 4;

// A part cut from the current slab, or null when a scope is not open, the part is too big to
// share a slab or the slab is full (then ObjectMemory.cpp takes over). Inline: a board's
// build cuts some fifty thousand parts.
inline void* cutFromCurrent(std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    static_cast<void>(bytes);
    return nullptr;  // poisoning the rest, out of line
#else
    const std::size_t need = kHeader + roundUp(bytes);
    Slab* s = currentSlab;
    if (openScopes == 0 || need > kLargestShared || !s || static_cast<std::size_t>(s->end - s->next) < need)
        return nullptr;
    char* at = s->next;
    s->next += need;
    ++s->live;
    new (at) Header{s};
    return at + kHeader;
#endif
}

}  // namespace object_memory

inline void* ObjectMemory::allocate(std::size_t bytes) {
    if (void* p = object_memory::cutFromCurrent(bytes)) return p;
    return allocateElsewhere(bytes);
}

// Lets the standard containers inside a view take their buffers from ObjectMemory.
template <class T>
struct ObjectAllocator {
    using value_type = T;
    ObjectAllocator() = default;
    template <class U>
    ObjectAllocator(const ObjectAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= ObjectMemory::kAlign, "ObjectMemory aligns no further");
        return static_cast<T*>(ObjectMemory::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { ObjectMemory::release(p); }
    template <class U>
    bool operator==(const ObjectAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace eng
