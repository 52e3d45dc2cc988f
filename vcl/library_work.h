#pragma once

// Marks the class library's own work on this thread. While a press runs short of memory the
// budget (vcl/memory_budget.h) refuses the program's own allocations; those made inside such a
// scope, by the library or its toolkit, are never refused: much of the toolkit cannot take an
// exception, and a line of the box must not fail after the command it reports has run.

namespace vcl {

namespace memory_detail {
inline thread_local int LibraryWorkDepth = 0;
} // namespace memory_detail

class TLibraryWork {
public:
  TLibraryWork() noexcept { ++memory_detail::LibraryWorkDepth; }
  TLibraryWork(const TLibraryWork&) = delete;
  TLibraryWork& operator=(const TLibraryWork&) = delete;
  ~TLibraryWork() { --memory_detail::LibraryWorkDepth; }
};

} // namespace vcl
