#pragma once

// The event loop's state, for the back end's own files and for a program that drives its own
// page from inside, as the window tests do.

namespace vcl::web {

// Between Run and the main window's close: the page's events call the program back.
bool LoopRunning() noexcept;
// One turn of the loop: what the page queued since the last, up to a message box.
void ContinueLoop() noexcept;
// The events the page queued, handled at once without the event loop, up to a message box:
// true when one is shown, and the events after it wait until it is dismissed.
bool DeliverQueuedEvents() noexcept;
// A message box is shown and the page takes no input until the user dismisses it.
bool MessageBoxShown() noexcept;

} // namespace vcl::web
