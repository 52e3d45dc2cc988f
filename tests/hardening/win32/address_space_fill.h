#pragma once

// What the low-memory tests of the Windows program share: the address space filled in process,
// as other code in the process or a large document would hold it, and the message boxes a press
// shows, read and dismissed as they come.

#include "vcl/backend.h"
#include "vcl/win32/windows_api.h"

#include <cstddef>
#include <string>
#include <vector>

namespace xlist_test {

// The address space reserved (not committed) in process, as other code or a large document
// would hold it: every free region that a heap could grow into (one of the floor's size, what
// one growth takes), but one region of `left` bytes, which is then all the headroom the class
// library sees; the smaller pieces stay free, for Wine's own code in the process (with none,
// its X11 code cannot map a buffer and the run ends). Given back with the object.
class AddressSpaceFill {
public:
  explicit AddressSpaceFill(std::size_t left) {
    // The region is held while the rest is taken, with a block of the allocation granularity
    // on either side kept, so that it does not join a free piece beside it.
    constexpr std::size_t Edge = 64 << 10;
    auto* room =
        left > 0
            ? static_cast<char*>(VirtualAlloc(nullptr, left + 2 * Edge, MEM_RESERVE, PAGE_NOACCESS))
            : nullptr;
    const std::size_t smallest = vcl::backend::PressMemoryNeeds().Floor;
    for (SIZE_T size = 64u << 20; size >= smallest; size /= 2) {
      while (void* block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS)) {
        Blocks_.push_back(block);
      }
    }
    if (room) {
      VirtualFree(room, 0, MEM_RELEASE);
      for (char* edge : {room, room + Edge + left}) {
        Blocks_.push_back(VirtualAlloc(edge, Edge, MEM_RESERVE, PAGE_NOACCESS));
      }
    }
  }
  AddressSpaceFill(const AddressSpaceFill&) = delete;
  AddressSpaceFill& operator=(const AddressSpaceFill&) = delete;
  ~AddressSpaceFill() {
    for (void* block : Blocks_) {
      if (block) {
        VirtualFree(block, 0, MEM_RELEASE);
      }
    }
  }

private:
  std::vector<void*> Blocks_;
};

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
