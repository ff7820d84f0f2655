#include "engine/core/block_pool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define HALVICK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define HALVICK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define HALVICK_POISON(p, n) ((void)(p), (void)(n))
#define HALVICK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = BlockPool::kLargestPooled / kGranule;

// One stack of free blocks per size class, kept apart from the blocks: taking
// one reads the stack's top, not the block (which may be long out of the
// caches), so a run of allocations does not wait on one cold line after
// another. Any thread may take or give back a block, hence the lock.
struct Pools {
  std::mutex lock;
  std::array<std::vector<void*>, kClasses + 1> free{};
  std::array<std::size_t, kClasses + 1> made{};    // blocks made of each size
  std::array<std::size_t, kClasses + 1> inUse{};   // of them handed out now
  std::vector<void*> slabs;                        // every slab, for the leak check
};

constexpr std::size_t kFewestInSlab = 8;
constexpr std::size_t kLargestSlab = 256 * 1024;

// Stacks the blocks of a new slab for class `c`, the lowest on top, so that
// blocks are handed out in the order they lie in memory.
void AddSlab(Pools& pools, std::size_t c, std::size_t atLeast = 0) {
  const std::size_t block = c * kGranule;
  std::size_t count = std::max({kFewestInSlab, pools.made[c], atLeast});
  count = std::max<std::size_t>(1, std::min(count, kLargestSlab / block));
  auto* slab = static_cast<char*>(::operator new(count * block));
  pools.slabs.push_back(slab);
  std::vector<void*>& free = pools.free[c];
  // Room for every block of the class: freeing never grows the stack.
  free.reserve(pools.made[c] + count);
  for (std::size_t i = count; i-- > 0;) free.push_back(slab + i * block);
  HALVICK_POISON(slab, count * block);
  pools.made[c] += count;
}

Pools& ThePools() {
  static Pools* pools = new Pools();  // outlives every static that frees blocks
  return *pools;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (size > kLargestPooled) return ::operator new(size);
  const std::size_t c = ClassOf(size);
  Pools& pools = ThePools();
  std::lock_guard<std::mutex> hold(pools.lock);
  if (pools.free[c].empty()) AddSlab(pools, c);
  void* block = pools.free[c].back();
  pools.free[c].pop_back();
  HALVICK_UNPOISON(block, c * kGranule);
  ++pools.inUse[c];
  return block;
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (size == 0) size = 1;
  if (size > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = ClassOf(size);
  Pools& pools = ThePools();
  std::lock_guard<std::mutex> hold(pools.lock);
  --pools.inUse[c];
  pools.free[c].push_back(block);
  // Freed memory is out of bounds to the sanitizer until it is handed out again.
  HALVICK_POISON(block, c * kGranule);
}

void BlockPool::KeepHeadroom() {
  Pools& pools = ThePools();
  std::lock_guard<std::mutex> hold(pools.lock);
  for (std::size_t c = 1; c <= kClasses; ++c) {
    if (pools.inUse[c] == 0) continue;
    const std::size_t spare = pools.made[c] - pools.inUse[c];
    const std::size_t wanted = pools.inUse[c] + kFewestInSlab;
    if (spare < wanted) AddSlab(pools, c, wanted - spare);
  }
  // Lists double as they grow: a list longer than any before takes a size
  // that may never have been in use.
  for (std::size_t size = kGranule; size <= BlockPool::kLargestPooled; size *= 2) {
    const std::size_t c = ClassOf(size);
    if (pools.made[c] - pools.inUse[c] < 2) AddSlab(pools, c);
  }
}

}  // namespace engine
