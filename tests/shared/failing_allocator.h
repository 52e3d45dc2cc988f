#pragma once

// This test program replaces the global operator new. By default it allocates as usual; once
// armed, the next allocation throws std::bad_alloc, as it would with memory exhausted.
namespace xlist_test {

void FailNextAllocation() noexcept;

// True while an armed failure has not been used up by an allocation.
bool AllocationFailureArmed() noexcept;

} // namespace xlist_test
