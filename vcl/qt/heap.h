#pragma once

namespace vcl::qt {

// Has every thread allocate from the C library's one main heap. Called before the toolkit makes
// its threads, whether or not a limit is set yet: one can be set from outside at any time.
void UseOneHeap() noexcept;

} // namespace vcl::qt
