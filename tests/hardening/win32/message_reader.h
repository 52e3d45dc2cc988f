#pragma once

// What the low-memory tests of the Windows program read: the message boxes a press shows, each
// read and dismissed as it comes.

#include "vcl/win32/windows_api.h"

#include <cstddef>
#include <string>
#include <vector>

namespace xlist_test {

// The message boxes this thread showed while the object lived, each read and dismissed by a
// timer that the box's own modal loop serves: how many, and the texts of the first `most`
// (room for them is made first: a full address space may have none for a new one).
class MessageReader {
public:
  explicit MessageReader(std::size_t most) {
    Seen().clear();
    Seen().reserve(most);
    Count() = 0;
    Timer_ = SetTimer(nullptr, 0, 20, ReadMessages);
  }
  MessageReader(const MessageReader&) = delete;
  MessageReader& operator=(const MessageReader&) = delete;
  ~MessageReader() { KillTimer(nullptr, Timer_); }

  std::size_t Shown() const { return Count(); }
  const std::vector<std::wstring>& Messages() const { return Seen(); }

private:
  static std::size_t& Count() {
    static std::size_t count = 0;
    return count;
  }

  static std::vector<std::wstring>& Seen() {
    static std::vector<std::wstring> seen;
    return seen;
  }

  static BOOL CALLBACK ReadAndDismiss(HWND window, LPARAM) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring(className) == L"#32770" && IsWindowVisible(window)) {
      wchar_t text[256] = {};
      GetWindowTextW(GetDlgItem(window, 0xFFFF), text, 256);
      ++Count();
      if (Seen().size() < Seen().capacity()) {
        Seen().emplace_back(text);
      }
      SendMessageW(window, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
  }

  static void CALLBACK ReadMessages(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), ReadAndDismiss, 0);
  }

  UINT_PTR Timer_;
};

} // namespace xlist_test
