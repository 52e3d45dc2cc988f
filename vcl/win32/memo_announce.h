#pragma once

// What the status box's accessible object (accessible_name.cpp) says beyond the box itself, as
// the box's announcer (memo_announce.cpp) keeps it with the box's window.

#include "windows_api.h"

namespace vcl::win32 {

// The child of the box's client object that its live-region events name: a simple element whose
// accessible name is the box's newest line, so that a screen reader speaks the line rather than
// the box's own name. Not counted among the box's children.
constexpr LONG NewestLineChild = 1;

// The description of the box behind this window, and its newest line (empty before the first);
// null for a window with no announcer. Valid until the next announcement.
const wchar_t* AccessibleDescriptionOf(HWND box) noexcept;
const wchar_t* NewestLineOf(HWND box) noexcept;

} // namespace vcl::win32
