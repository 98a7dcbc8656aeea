#pragma once
#include <cstddef>

namespace eng {

namespace object_memory {
// Views, components and their lists hold nothing aligned beyond a pointer or a double; a
// finer grain keeps a tile's copy small (Cloneable checks each component type).
inline constexpr std::size_t kAlign = alignof(double) > alignof(void*) ? alignof(double) : alignof(void*);
constexpr std::size_t roundUp(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }
// Each allocation starts with the block it was cut from (null for one of its own) and, where
// freed parts are poisoned for the address sanitizer, its size.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kHeader = roundUp(2 * sizeof(void*));
#else
inline constexpr std::size_t kHeader = roundUp(sizeof(void*));
#endif
}  // namespace object_memory

// Where views, components and the lists inside views live. A template copy opens a
// Reservation big enough for the whole copy; while it is open, every view, component and
// list is cut from that one block, so a board's thousands of tiles cost one allocation
// each instead of dozens, and a tile's parts lie together in memory. Every object keeps
// its own lifetime all the same: a block goes back to the heap once the reservation is
// closed and the last object cut from it is freed. Outside a reservation, or once its block
// is used up, each object gets an allocation of its own.
class ObjectMemory {
public:
    static void* allocate(std::size_t bytes);
    static void release(void* p) noexcept;

    // What allocate(bytes) takes from a block, for sizing a reservation.
    static constexpr std::size_t kAlign = object_memory::kAlign;
    static constexpr std::size_t footprint(std::size_t bytes) {
        return object_memory::kHeader + object_memory::roundUp(bytes);
    }

    // Nested reservations (a copy made while another is being made) each cut from their own
    // block; the outer one is used again once the inner one closes.
    class Reservation {
    public:
        explicit Reservation(std::size_t bytes);
        ~Reservation();
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;

    private:
        struct Block* block_;
        struct Block* previous_;
    };
};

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
