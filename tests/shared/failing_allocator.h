#pragma once

// Fails allocations on purpose, through the class library's test hook on its one operator new
// (vcl/memory_budget.h). Until armed, allocations go as usual; once armed, the next allocation
// made through operator new, on any thread, throws std::bad_alloc, as it would with memory
// exhausted.
namespace xlist_test {

void FailNextAllocation() noexcept;

// True while an armed failure has not been used up by an allocation.
bool AllocationFailureArmed() noexcept;

} // namespace xlist_test
