#pragma once

// A name for screen readers on a control that has none of its own. The standard edit control
// takes its accessible name from a label in front of it, and a memo on a form has none: without
// this a screen reader announces the status box as a nameless "edit".

#include "windows_api.h"

#include <string>

namespace vcl::win32 {

// The answer to WM_GETOBJECT for the control's client object: the system's standard accessible
// object for the control, with its name replaced by this one. Zero, as the system's default
// answer, for any other object or when the standard object cannot be had.
LRESULT AnswerGetObjectWithName(HWND control, WPARAM wParam, LPARAM lParam,
                                const std::wstring& name) noexcept;

} // namespace vcl::win32
