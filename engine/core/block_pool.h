// Small blocks reused from free stacks, for storage that is made and freed
// again and again in play (scene objects and components, their lists,
// coroutine frames): once a block of a size has been freed, the next one of
// that size takes it back without reaching the heap. Blocks are never
// returned to the system; a block larger than kLargestPooled goes to the
// heap as usual. Fresh blocks come from the global operator new, so an
// allocation counter sees every block the pool has to make; they come in
// slabs as large as all the pool made of that size before (at least a few
// blocks, at most 256 KB), so a pool that grows with play seldom asks again.
#pragma once

#include <cstddef>
#include <new>

namespace engine {

class BlockPool {
 public:
  static constexpr std::size_t kLargestPooled = 16384;
  static void* Allocate(std::size_t size);
  // `size` is the size given to Allocate.
  static void Free(void* block, std::size_t size) noexcept;
  // Makes free blocks now, at a loading point (a level just built), so that
  // play can make as many again as are in use of each size, and lists can
  // double into sizes not in use yet, without reaching the heap.
  static void KeepHeadroom();
};

// An allocator for standard containers whose storage comes from BlockPool.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
  template <class U>
  friend bool operator==(const PoolAllocator&, const PoolAllocator<U>&) {
    return true;
  }
};

}  // namespace engine
