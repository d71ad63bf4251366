#pragma once
// Per-thread pools of small blocks for tokens and their containers' storage. Blocks freed on
// another thread join that thread's pool. When a thread that used its pool ends, its free blocks are
// given back: wholly free chunks to the system, the rest to the next thread that needs blocks.
#include <cstddef>
#include <new>

namespace Vantor::Data::Json::detail {

struct FreeBlock {
    FreeBlock* next;
};
inline constexpr std::size_t kPoolGrain = 16;
inline constexpr std::size_t kPoolClasses = 64; // blocks up to 1024 bytes
extern thread_local constinit FreeBlock* t_pool[kPoolClasses];
void PoolRefill(std::size_t cls);
// Chunks held from the system (for tests of the giving back).
std::size_t PoolChunkCount();

inline void* PoolAllocate(std::size_t size) {
    if (size == 0 || size > kPoolGrain * kPoolClasses) return ::operator new(size);
    const std::size_t cls = (size - 1) / kPoolGrain;
    if (!t_pool[cls]) PoolRefill(cls);
    FreeBlock* b = t_pool[cls];
    t_pool[cls] = b->next;
    // Trees take many blocks in a row: the next one is fetched while this one is filled.
    __builtin_prefetch(b->next, 1);
    return b;
}

inline void PoolFree(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0 || size > kPoolGrain * kPoolClasses) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    const std::size_t cls = (size - 1) / kPoolGrain;
    b->next = t_pool[cls];
    t_pool[cls] = b;
}

template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace Vantor::Data::Json::detail
