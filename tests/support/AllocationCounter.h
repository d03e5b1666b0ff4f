#pragma once

#include <cstdint>

// Every program that links the test support replaces the global operator new, so a test can
// prove that a stretch of code does not touch the heap.
namespace testsupport {

std::uint64_t AllocationCount();

// Counts the allocations made while it lives.
class AllocationScope {
  public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start_; }

  private:
    std::uint64_t start_;
};

}  // namespace testsupport
