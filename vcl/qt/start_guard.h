#pragma once

// A start with too little memory must not hang. Under a memory limit, a thread the toolkit
// needs may fail to be created, and the toolkit then waits for it forever (its display
// connection's reader, the accessibility bus). So a start under a limit is checked twice: the
// headroom against what a start is measured to need, before the toolkit starts, and a watch
// that ends the process with a message and status 1 when the window's event loop has not
// begun in time.

#include <cstddef>

namespace vcl::qt {

// Throws EPlatformError, saying how much memory is missing, when the headroom is below what a
// start needs; under a memory limit, starts the watch. Before the toolkit starts.
void BeginGuardedStart();
// The event loop runs: the watch ends. Never throws.
void EndGuardedStart() noexcept;

} // namespace vcl::qt
