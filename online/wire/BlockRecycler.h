#pragma once
// Memory blocks of a few fixed sizes kept for reuse once freed, from any thread: a received
// command is a fresh object per packet, made on the receive thread and freed on the main thread,
// and this keeps that from reaching the heap once the blocks are there.
#include <cstddef>
#include <memory>
#include <new>

namespace Protocol {

class BlockRecycler {
public:
    // Larger requests go to the heap as usual.
    static constexpr size_t LargestBlock = 512;
    // Kept at most per size; more are given back to the heap.
    static constexpr size_t KeptPerSize = 256;

    static void* Allocate(size_t size);
    static void Free(void* block, size_t size) noexcept;
};

// An allocator over the recycler, for `std::allocate_shared`.
template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(BlockRecycler::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { BlockRecycler::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
std::shared_ptr<T> MakeRecycled() {
    return std::allocate_shared<T>(RecyclingAllocator<T>());
}

}  // namespace Protocol
