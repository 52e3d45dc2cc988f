#include "vcl/memory_budget.h"

#include "vcl/library_work.h"

#include <atomic>
#include <new>

namespace vcl {

namespace {

std::atomic<TAllocationHook> Hook{nullptr};
// Whether any allocation has to be looked at: a hook is set or a short press runs. Keeps the
// common allocation to one relaxed load.
std::atomic<int> Watchers{0};
thread_local bool ShortPress = false;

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

bool AllocationRefused(std::size_t size) noexcept {
  if (Watchers.load(std::memory_order_relaxed) == 0) {
    return false;
  }
  if (const TAllocationHook hook = Hook.load(std::memory_order_relaxed); hook && hook(size)) {
    return true;
  }
  return ShortPress && memory_detail::LibraryWorkDepth == 0;
}

} // namespace vcl
