// Counts heap allocations made through operator new, so tests can check that a
// steady-state frame allocates nothing. To find where a watched stretch
// allocates, run the test with HALVICK_ALLOCATION_STACKS=1: every allocation
// made while a reporting watch is alive prints its call stack (sanitizer
// builds).
#pragma once

#include <cstdint>

namespace testing_support {

uint64_t AllocationCount();

// Allocations made between construction and Count().
class AllocationWatch {
 public:
  // `report`: this watch's allocations print their stacks when asked for.
  explicit AllocationWatch(bool report = true);
  ~AllocationWatch();
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;
  uint64_t Count() const { return AllocationCount() - start_; }

 private:
  uint64_t start_;
  bool report_;
};

}  // namespace testing_support
