#pragma once

// The two places where the program waits for the page: for the user's next event, and for the
// user to dismiss a message box. Each suspends the program (Asyncify) and resumes it later.

#include "window_system.h"

namespace vcl::web {

// The next event the user caused.
PageEvent WaitForEvent();
// Shows a modal message box and returns when the user has dismissed it.
void WaitForMessageBox(const char* title, const char* message) noexcept;

} // namespace vcl::web
