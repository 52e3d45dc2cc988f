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

// The nothrow forms too: left alone, a sanitizer's own would allocate what the delete below frees.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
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
void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
