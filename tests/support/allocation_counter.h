// Counts heap allocations made through operator new, so tests can check that a
// steady-state frame allocates nothing.
#pragma once

#include <cstdint>

namespace testing_support {

uint64_t AllocationCount();

// Allocations made between construction and Count().
class AllocationWatch {
 public:
  AllocationWatch() : start_(AllocationCount()) {}
  uint64_t Count() const { return AllocationCount() - start_; }

 private:
  uint64_t start_;
};

}  // namespace testing_support
