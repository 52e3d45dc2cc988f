// The program's replacement of the global operator new, through which the memory budget
// (vcl/memory_budget.h) refuses an allocation. Linked by name only into the programs that keep
// the budget: every other program keeps the standard library's own.

#include "vcl/memory_budget.h"

#include <cstdlib>
#include <new>

namespace {

void* Allocate(std::size_t size) {
  if (vcl::AllocationRefused(size)) {
    throw std::bad_alloc();
  }
  for (;;) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
      return block;
    }
    const std::new_handler handler = std::get_new_handler();
    if (!handler) {
      throw std::bad_alloc();
    }
    handler();
  }
}

} // namespace

// Every form of the replaceable allocation functions but the aligned ones (which the standard
// library keeps on their own heap calls), so that each new and its delete meet the same heap.
void* operator new(std::size_t size) {
  return Allocate(size);
}

void* operator new[](std::size_t size) {
  return Allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // A refusal without an exception: the page's build does not stop one at noexcept.
  if (vcl::AllocationRefused(size)) {
    return nullptr;
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) {
    return block;
  }
  try {
    return Allocate(size); // the new-handler's turn
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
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
