#include "vcl/memory_budget.h"

#include "vcl/library_work.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace vcl {

namespace {

std::atomic<TAllocationHook> Hook{nullptr};
// Whether any allocation has to be looked at: a hook is set or a short press runs. Keeps the
// common allocation to one relaxed load.
std::atomic<int> Watchers{0};
thread_local bool ShortPress = false;

bool Refused(std::size_t size) noexcept {
  if (Watchers.load(std::memory_order_relaxed) == 0) {
    return false;
  }
  if (const TAllocationHook hook = Hook.load(std::memory_order_relaxed); hook && hook(size)) {
    return true;
  }
  return ShortPress && memory_detail::LibraryWorkDepth == 0;
}

void* Allocate(std::size_t size) {
  if (Refused(size)) {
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

TPressBudget::TPressBudget(TPressMemory memory) : Short_(memory == TPressMemory::Short) {
  if (memory == TPressMemory::BelowFloor) {
    throw std::bad_alloc();
  }
  if (Short_) {
    Watchers.fetch_add(1, std::memory_order_relaxed);
    ShortPress = true;
  }
}

TPressBudget::~TPressBudget() {
  if (Short_) {
    ShortPress = false;
    Watchers.fetch_sub(1, std::memory_order_relaxed);
  }
}

void SetAllocationHook(TAllocationHook hook) noexcept {
  const TAllocationHook old = Hook.exchange(hook);
  if (!old && hook) {
    Watchers.fetch_add(1, std::memory_order_relaxed);
  } else if (old && !hook) {
    Watchers.fetch_sub(1, std::memory_order_relaxed);
  }
}

} // namespace vcl

// Every form of the replaceable allocation functions but the aligned ones (which the standard
// library keeps on their own heap calls), so that each new and its delete meet the same heap.
void* operator new(std::size_t size) {
  return vcl::Allocate(size);
}

void* operator new[](std::size_t size) {
  return vcl::Allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // A refusal without an exception: the page's build does not stop one at noexcept.
  if (vcl::Refused(size)) {
    return nullptr;
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) {
    return block;
  }
  try {
    return vcl::Allocate(size); // the new-handler's turn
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
