#pragma once

// The message loop. A message for a form or its controls first gets the dialog keyboard
// handling (Tab, Shift+Tab, Enter on a button) before it is dispatched.

namespace vcl::win32 {

// Handles every message already waiting, then returns; false once the loop was asked to end.
// For tests and benchmarks that drive a window without running the whole loop.
bool ProcessPendingMessages() noexcept;

} // namespace vcl::win32
