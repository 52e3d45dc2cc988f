#include "failing_allocator.h"

#include "vcl/memory_budget.h"

#include <atomic>

namespace {

std::atomic<bool> failNext = false;

bool FailOnce(std::size_t) noexcept {
  return failNext.exchange(false);
}

} // namespace

namespace xlist_test {

void FailNextAllocation() noexcept {
  failNext = true;
  vcl::SetAllocationHook(&FailOnce);
}

bool AllocationFailureArmed() noexcept {
  return failNext;
}

} // namespace xlist_test
