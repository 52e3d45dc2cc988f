#pragma once

// The hands that drive a real Win32 window of the program from a test: find its controls, press
// them with real mouse and key input or with the controls' own messages, read the status box
// back. The suite's driver (window_driver.cpp) and the Win32 tests' own fixture use them.

#include "vcl/win32/windows_api.h"

#include <cstddef>
#include <richedit.h>
#include <string>
#include <vector>

namespace xlist_test {

// Handles every message waiting (through the back end's loop, with its keyboard handling)
// until the queue stays empty for a moment.
void Settle();

// The form window this thread shows, or null.
HWND FindFormWindow();
// The window class of the status box: the rich edit control.
inline constexpr const wchar_t* MemoClass = L"RICHEDIT50W";

// The form's child of this window class with this caption (any caption when null).
HWND FindControl(HWND form, const wchar_t* windowClass, const wchar_t* caption = nullptr);

// A press the way the button's own BM_CLICK does it.
void Click(HWND button);
// A left click at a point of the window's client area, through the system's input queue.
void MouseClick(HWND window, POINT clientPoint);
// A key press and release through the system's input queue; with Shift or Ctrl held if asked;
// extended: the key of that code on the keyboard's extended part (the number pad's Enter).
void PressKey(WORD virtualKey, bool shift = false, bool control = false, bool extended = false);
// Types UTF-8 text as the keyboard would, character by character.
void Type(const std::string& utf8);

// Puts the text on the clipboard as Unicode text, the window owning it.
void PutOnClipboard(HWND owner, const std::string& utf8);

// The window's text as UTF-8; an edit control's "\r\n" kept.
std::string WindowText(HWND window);
// An edit control's lines: its text split at "\r\n", a break at the very end ending the last line.
std::vector<std::string> MemoLines(HWND edit);
// A rectangle of the window relative to its parent's client area (the screen for a top level).
RECT PlaceOf(HWND window);

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

// Address space reserved (not committed), as other code in the process or a large document
// would hold it, until the headroom the class library reads (vcl::backend::MemoryHeadroom) is
// `left` bytes or less than a block of the system's allocation granularity more; given back
// with the object.
class AddressSpaceFill {
public:
  explicit AddressSpaceFill(std::size_t left);
  AddressSpaceFill(const AddressSpaceFill&) = delete;
  AddressSpaceFill& operator=(const AddressSpaceFill&) = delete;
  ~AddressSpaceFill();

private:
  std::vector<void*> Blocks_;
};

} // namespace xlist_test
