#include "engine/view/ObjectMemory.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Freed parts of a live slab stay poisoned, so a use after free is caught there as well.
#define QUILLMERE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QUILLMERE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define QUILLMERE_POISON(p, n) ((void)(p), (void)(n))
#define QUILLMERE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng {

using object_memory::currentSlab;
using object_memory::Header;
using object_memory::kLargestShared;
using object_memory::openScopes;
using object_memory::Slab;

namespace {

static_assert(sizeof(Header) <= ObjectMemory::footprint(0));

// The slab's own record, rounded so that what is cut after it stays aligned.
constexpr std::size_t kSlabHead = ObjectMemory::footprint(sizeof(Slab)) - ObjectMemory::footprint(0);

thread_local std::size_t heldSlabs = 0;

void freeSlab(Slab* s) {
    char* raw = reinterpret_cast<char*>(s);
    QUILLMERE_UNPOISON(raw, static_cast<std::size_t>(s->end - raw));
    s->~Slab();
    ::operator delete(raw);
    --heldSlabs;
}

// The current slab stops taking parts, and goes back at once if none is alive.
void retireCurrent() {
    Slab* s = currentSlab;
    if (!s) return;
    currentSlab = nullptr;
    s->current = false;
    if (s->live == 0) freeSlab(s);
}

// When the thread ends, its slab goes back with its last part.
struct RetireAtExit {
    ~RetireAtExit() { retireCurrent(); }
};
thread_local RetireAtExit retireAtExit;

Slab* startSlab() {
    retireCurrent();
    static_cast<void>(&retireAtExit);  // constructed with the thread's first slab
    char* raw = static_cast<char*>(::operator new(kSlabHead + ObjectMemory::kSlabBytes));
    Slab* s = new (raw) Slab{};
    s->next = raw + kSlabHead;
    s->end = s->next + ObjectMemory::kSlabBytes;
    QUILLMERE_POISON(s->next, ObjectMemory::kSlabBytes);
    currentSlab = s;
    ++heldSlabs;
    return s;
}

char* place(char* at, Slab* slab, [[maybe_unused]] std::size_t bytes) {
    QUILLMERE_UNPOISON(at, ObjectMemory::footprint(bytes));
#if defined(__SANITIZE_ADDRESS__)
    new (at) Header{slab, bytes};
#else
    new (at) Header{slab};
#endif
    const std::size_t head = ObjectMemory::footprint(0);
    QUILLMERE_POISON(at, head);
    return at + head;
}

}  // namespace

void* ObjectMemory::allocateElsewhere(std::size_t bytes) {
    const std::size_t need = footprint(bytes);
    if (openScopes > 0 && need <= kLargestShared) {
        Slab* s = currentSlab;
        if (!s || static_cast<std::size_t>(s->end - s->next) < need) s = startSlab();
        char* at = s->next;
        s->next += need;
        ++s->live;
        return place(at, s, bytes);
    }
    return place(static_cast<char*>(::operator new(need)), nullptr, bytes);
}

void ObjectMemory::release(void* p) noexcept {
    if (!p) return;
    const std::size_t head = footprint(0);
    char* at = static_cast<char*>(p) - head;
    QUILLMERE_UNPOISON(at, head);
    const Header h = *reinterpret_cast<Header*>(at);
    if (!h.slab) {
        ::operator delete(at);
        return;
    }
#if defined(__SANITIZE_ADDRESS__)
    QUILLMERE_POISON(at, footprint(h.bytes));
#endif
    if (--h.slab->live == 0 && !h.slab->current) freeSlab(h.slab);
}

std::size_t ObjectMemory::slabsHeld() { return heldSlabs; }

ObjectMemory::Scope::Scope() { ++openScopes; }

ObjectMemory::Scope::~Scope() { --openScopes; }

}  // namespace eng
