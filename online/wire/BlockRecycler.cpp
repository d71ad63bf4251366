/*
 * Rounds each request up to one of four block sizes and serves it from that size's free list,
 * going to the heap when the list is empty or the request is larger. Free finds the list again
 * from the size it is given, so callers must pass the size they allocated with.
 */
#include "online/wire/BlockRecycler.h"

#include <array>
#include <mutex>

namespace Protocol {

namespace {

constexpr size_t Sizes[] = {64, 128, 256, 512};
constexpr size_t SizeCount = std::size(Sizes);

// The link is stored inside the idle block itself, so a free list needs no memory of its own.
struct FreeBlock {
    FreeBlock* next;
};

struct Shelf {
    std::mutex mutex;
    FreeBlock* head = nullptr;
    size_t count = 0;
};

// Never destroyed: blocks may be freed by threads still running while the process ends.
std::array<Shelf, SizeCount>& Shelves() {
    static auto* shelves = new std::array<Shelf, SizeCount>();
    return *shelves;
}

size_t ShelfOf(size_t size) {
    for (size_t i = 0; i < SizeCount; ++i)
        if (size <= Sizes[i]) return i;
    return SizeCount;
}

}  // namespace

void* BlockRecycler::Allocate(size_t size) {
    const size_t i = ShelfOf(size);
    if (i == SizeCount) return ::operator new(size);
    Shelf& shelf = Shelves()[i];
    {
        std::lock_guard lock(shelf.mutex);
        if (FreeBlock* block = shelf.head) {
            shelf.head = block->next;
            --shelf.count;
            return block;
        }
    }
    // Allocates the full shelf size: a block first asked for with 100 bytes may later serve 128.
    return ::operator new(Sizes[i]);
}

void BlockRecycler::Free(void* block, size_t size) noexcept {
    if (!block) return;
    const size_t i = ShelfOf(size);
    if (i == SizeCount) {
        ::operator delete(block);
        return;
    }
    Shelf& shelf = Shelves()[i];
    {
        std::lock_guard lock(shelf.mutex);
        if (shelf.count < KeptPerSize) {
            auto* free = static_cast<FreeBlock*>(block);
            free->next = shelf.head;
            shelf.head = free;
            ++shelf.count;
            return;
        }
    }
    ::operator delete(block);
}

}  // namespace Protocol
