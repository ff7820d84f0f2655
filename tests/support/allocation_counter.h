// Counts heap allocations made while a counter is alive, through the address
// sanitizer's allocation hooks. In builds without the sanitizer nothing can be
// counted and Available() is false; tests then skip their allocation checks.
#pragma once

#include <cstddef>

namespace testing_support {

class AllocationCounter {
 public:
  static bool Available();
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // Allocations since this counter was made.
  size_t Count() const;

 private:
  size_t start_;
};

}  // namespace testing_support
