#include "failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {
bool FailNext = false;
}

void xlist_test::FailNextAllocation() noexcept {
  FailNext = true;
}

void* operator new(std::size_t size) {
  if (FailNext) {
    FailNext = false;
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size ? size : 1)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
