#include "engine/view/ObjectMemory.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Freed parts of a live block stay poisoned, so a use after free is caught there as well.
#define QUILLMERE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QUILLMERE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define QUILLMERE_POISON(p, n) ((void)(p), (void)(n))
#define QUILLMERE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng {

struct Block {
    std::size_t live = 0;  // objects cut from it and not yet freed
    bool open = true;      // its reservation may still cut from it
    char* next = nullptr;
    char* end = nullptr;
};

namespace {

struct Header {
    Block* block;  // null: an allocation of its own
#if defined(__SANITIZE_ADDRESS__)
    std::size_t bytes;
#endif
};
static_assert(sizeof(Header) <= ObjectMemory::footprint(0));

// The block's own record, rounded so that what is cut after it stays aligned.
constexpr std::size_t kBlockHead = ObjectMemory::footprint(sizeof(Block)) - ObjectMemory::footprint(0);

// The block of the reservation open now, if any (set only while a copy is made).
thread_local Block* openBlock = nullptr;

void freeBlock(Block* b) {
    char* raw = reinterpret_cast<char*>(b);
    QUILLMERE_UNPOISON(raw, static_cast<std::size_t>(b->end - raw));
    b->~Block();
    ::operator delete(raw);
}

char* place(char* at, Block* block, [[maybe_unused]] std::size_t bytes) {
    QUILLMERE_UNPOISON(at, ObjectMemory::footprint(bytes));
#if defined(__SANITIZE_ADDRESS__)
    new (at) Header{block, bytes};
#else
    new (at) Header{block};
#endif
    const std::size_t head = ObjectMemory::footprint(0);
    QUILLMERE_POISON(at, head);
    return at + head;
}

}  // namespace

void* ObjectMemory::allocate(std::size_t bytes) {
    const std::size_t need = footprint(bytes);
    if (Block* b = openBlock; b && static_cast<std::size_t>(b->end - b->next) >= need) {
        char* at = b->next;
        b->next += need;
        ++b->live;
        return place(at, b, bytes);
    }
    return place(static_cast<char*>(::operator new(need)), nullptr, bytes);
}

void ObjectMemory::release(void* p) noexcept {
    if (!p) return;
    const std::size_t head = footprint(0);
    char* at = static_cast<char*>(p) - head;
    QUILLMERE_UNPOISON(at, head);
    const Header h = *reinterpret_cast<Header*>(at);
    if (!h.block) {
        ::operator delete(at);
        return;
    }
#if defined(__SANITIZE_ADDRESS__)
    QUILLMERE_POISON(at, footprint(h.bytes));
#endif
    if (--h.block->live == 0 && !h.block->open) freeBlock(h.block);
}

ObjectMemory::Reservation::Reservation(std::size_t bytes) : block_(nullptr), previous_(openBlock) {
    if (bytes == 0) return;
    char* raw = static_cast<char*>(::operator new(kBlockHead + bytes));
    block_ = new (raw) Block{};
    block_->next = raw + kBlockHead;
    block_->end = block_->next + bytes;
    QUILLMERE_POISON(block_->next, bytes);
    openBlock = block_;
}

ObjectMemory::Reservation::~Reservation() {
    openBlock = previous_;
    if (!block_) return;
    block_->open = false;
    if (block_->live == 0) freeBlock(block_);
}

}  // namespace eng
