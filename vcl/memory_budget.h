#pragma once

// The class library keeps the program inside the memory limits it runs under, so that the
// program runs out before its toolkit does. While a press runs with less headroom than the
// toolkit needs to append a line, repaint and show the error box, an allocation made by the
// program's own code fails with std::bad_alloc, as an allocation fails when memory is
// exhausted; what the library and its toolkit allocate inside a TLibraryWork scope
// (vcl/library_work.h) goes through.
//
// This is the budget's state and what it answers. The refusing is done by the replacement of
// the global operator new (memory_budget_allocator.cpp, the library vcl_budget_allocator),
// which a program links by name: the shipped program and the tests of refusals. In a program
// without it the budget refuses nothing.

#include <cstddef>

namespace vcl {

// What a press has of the memory left under the limits (TApplication::PressMemory).
enum class TPressMemory {
  Enough,    // above the budget: nothing is refused
  Short,     // below the budget: the press's own allocations are refused
  BelowFloor // below the floor, too little for the toolkit to take any press: none runs
};

// The budget of one press on this thread, decided once before the press runs.
class TPressBudget {
public:
  // Short: the program's own allocations are refused while the object lives. BelowFloor:
  // throws std::bad_alloc, as the press's first allocation would fail.
  explicit TPressBudget(TPressMemory memory);
  TPressBudget(const TPressBudget&) = delete;
  TPressBudget& operator=(const TPressBudget&) = delete;
  ~TPressBudget();

private:
  bool Short_;
};

// For tests: called by every allocation through operator new, on any thread, before the
// budget; returning true fails that allocation with std::bad_alloc. nullptr removes it.
using TAllocationHook = bool (*)(std::size_t size) noexcept;
void SetAllocationHook(TAllocationHook hook) noexcept;

// Whether an allocation of this size, asked for now on this thread, is refused: by the test
// hook, or by a short press outside the library's work. Only answers; never throws and
// allocates nothing. Asked by operator new at every allocation.
bool AllocationRefused(std::size_t size) noexcept;

} // namespace vcl
