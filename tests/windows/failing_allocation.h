#pragma once

// This test program's operator new can be told to fail once, as it would when memory runs out.

namespace xlist_test {

// The next allocation through operator new throws std::bad_alloc; the ones after it succeed.
void FailNextAllocation() noexcept;

} // namespace xlist_test
