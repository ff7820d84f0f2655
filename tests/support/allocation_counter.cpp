/*
 * Replaces the global operator new and delete so that each request reaching the replacement adds
 * one to a process-wide counter before malloc serves it. A watch keeps the counter's value from
 * its construction and subtracts it later, so allocations from other threads count too. Frees
 * leave the counter alone.
 */
#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {
std::atomic<uint64_t> gAllocations{0};
std::atomic<int> gWatches{0};  // reporting watches alive

// Prints the stack of an allocation made under a watch, when asked for.
void ReportStack() {
#if defined(__SANITIZE_ADDRESS__)
  // Read once, at the first allocation that gets here; setting the variable later changes nothing.
  static const bool wanted = std::getenv("HALVICK_ALLOCATION_STACKS") != nullptr;
  thread_local bool printing = false;  // the printer may allocate itself
  if (!wanted || printing || gWatches.load(std::memory_order_relaxed) == 0) return;
  printing = true;
  __sanitizer_print_stack_trace();
  printing = false;
#endif
}
}  // namespace

namespace testing_support {
uint64_t AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

AllocationWatch::AllocationWatch(bool report) : start_(AllocationCount()), report_(report) {
  if (report_) gWatches.fetch_add(1, std::memory_order_relaxed);
}
AllocationWatch::~AllocationWatch() {
  if (report_) gWatches.fetch_sub(1, std::memory_order_relaxed);
}
}  // namespace testing_support

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  ReportStack();
  // malloc(0) may return null, which would be taken for exhausted memory and throw, so an empty
  // request asks for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
