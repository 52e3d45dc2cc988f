#pragma once

// The one door through which the back end hands user events to the program. Each call runs
// the program's handler inside the exception guard: whatever the handler throws goes to
// Application->HandleException, and nothing leaves these functions.

namespace vcl {
class TButton;
class TForm;

// The user pressed the button (mouse, Space or Enter).
void DispatchClick(TButton& button) noexcept;
// The user closed the form's window; closing the main form ends Application->Run.
void DispatchClose(TForm& form) noexcept;

} // namespace vcl
