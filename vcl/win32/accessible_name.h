#pragma once

// What screen readers hear of the status box. An edit control takes its accessible name from a
// label in front of it, and a memo on a form has none: without this a screen reader announces
// the box as a nameless "edit", or, for the rich edit control, as a nameless area with no text.

#include "windows_api.h"

#include <string>

namespace vcl::win32 {

// The answer to WM_GETOBJECT for the control's client object: the system's standard accessible
// object for the control, as an editable text with this name and the control's text as its
// value. Zero, as the system's default answer, for any other object or when the standard object
// cannot be had.
LRESULT AnswerGetObjectAsTextBox(HWND control, WPARAM wParam, LPARAM lParam,
                                 const std::wstring& name) noexcept;

} // namespace vcl::win32
