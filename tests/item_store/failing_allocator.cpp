#include "failing_allocator.h"

#include <cstdlib>
#include <new>

namespace {

bool failNext = false;

} // namespace

namespace xlist_test {

void FailNextAllocation() noexcept {
  failNext = true;
}

bool AllocationFailureArmed() noexcept {
  return failNext;
}

} // namespace xlist_test

// The replaceable allocation functions. The array and nothrow forms of the standard library
// call this one, so arming a failure reaches every plain new.
void* operator new(std::size_t size) {
  if (failNext) {
    failNext = false;
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) {
    return block;
  }
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
