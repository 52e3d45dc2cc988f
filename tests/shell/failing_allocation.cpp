#include "failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool FailNext = false;
}

namespace xlist_test {

void FailNextAllocation() noexcept {
  FailNext = true;
}

bool AllocationFailurePending() noexcept {
  return FailNext;
}

} // namespace xlist_test

void* operator new(std::size_t size) {
  if (FailNext) {
    FailNext = false;
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size ? size : 1)) {
    return block;
  }
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
  return operator new(size);
}

void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
