// Counts heap allocations made on this thread while a counter is alive, for
// tests of code that must not allocate in steady state.
#pragma once

#include <cstddef>

namespace halvick_test {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // Allocations (operator new of any form) since construction.
  size_t Count() const;

 private:
  size_t start_;
  bool outer_;
};

}  // namespace halvick_test
