#pragma once

// The end of the program on the page. WinMain returns while the page still holds what the
// program waits for (the event loop, a message box being read), so the program ends, as
// WinMain's caller would when it returned, once nothing of it is left to wait for.

namespace vcl::web {

// WinMain returned this status.
void EndWhenDone(int status) noexcept;
// Ends the program if WinMain has returned, the loop was left and no message box is shown.
void EndIfDone() noexcept;

} // namespace vcl::web
