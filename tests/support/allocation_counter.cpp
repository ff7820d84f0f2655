#include "tests/support/allocation_counter.h"

#include <atomic>

// Provided by the sanitizer runtime; absent (null) in other builds.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                          void (*freeHook)(const volatile void*))
    __attribute__((weak));

namespace testing_support {
namespace {

std::atomic<size_t> gAllocations{0};
std::atomic<int> gCounters{0};

void OnMalloc(const volatile void*, size_t) {
  if (gCounters.load(std::memory_order_relaxed) > 0) gAllocations.fetch_add(1, std::memory_order_relaxed);
}
void OnFree(const volatile void*) {}

bool Install() {
  static const bool installed =
      __sanitizer_install_malloc_and_free_hooks != nullptr && __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  return installed;
}

}  // namespace

bool AllocationCounter::Available() { return Install(); }

AllocationCounter::AllocationCounter() {
  Install();
  gCounters.fetch_add(1);
  start_ = gAllocations.load();
}

AllocationCounter::~AllocationCounter() { gCounters.fetch_sub(1); }

size_t AllocationCounter::Count() const { return gAllocations.load() - start_; }

}  // namespace testing_support
