#pragma once

// The one door through which the back end hands user events, and whatever its toolkit throws,
// to the program. Each call runs inside the exception guard: an exception goes to
// Application->HandleException, and nothing leaves these functions.

#include "vcl/unicode_string.h"

namespace vcl {
class TButton;
class TForm;
class TMemo;

// The user pressed the button (mouse, Space or Enter).
void DispatchClick(TButton& button) noexcept;
// The user closed the form's window; closing the main form ends Application->Run.
void DispatchClose(TForm& form) noexcept;
// The user is pasting text into the memo's box, before it goes in (TMemo::BeforeUserPaste).
// False when the memo refused it: its message has been shown, and the box is left as it was.
[[nodiscard]] bool DispatchMemoPaste(TMemo& memo, const String& text) noexcept;
// For use inside a catch block of the back end: the toolkit's own work (painting, layout, its
// event loop), outside any handler, threw. Shown like a handler's exception, with no sender.
void DispatchException() noexcept;

} // namespace vcl
