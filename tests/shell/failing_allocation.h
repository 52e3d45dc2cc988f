#pragma once

// The program's global allocation functions, replaced so a test can make one allocation fail
// the way a full heap would: with std::bad_alloc.

namespace xlist_test {

// The next allocation on this thread throws std::bad_alloc; later ones succeed again.
void FailNextAllocation() noexcept;
// True while the failure armed by FailNextAllocation has not happened yet.
bool AllocationFailurePending() noexcept;

} // namespace xlist_test
