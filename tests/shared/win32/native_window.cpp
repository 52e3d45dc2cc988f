#include "native_window.h"

#include "shared/lines.h"
#include "vcl/backend.h"
#include "vcl/win32/message_loop.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace xlist_test {

void Settle() {
  // Timer messages (the caret's blink) never stop coming; only the other kinds count.
  int quietRounds = 0;
  for (int round = 0; round < 200 && quietRounds < 3; ++round) {
    vcl::win32::ProcessPendingMessages();
    if (HIWORD(GetQueueStatus(QS_ALLINPUT & ~QS_TIMER)) == 0) {
      ++quietRounds;
    } else {
      quietRounds = 0;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT & ~QS_TIMER);
  }
}

namespace {

BOOL CALLBACK TakeFormWindow(HWND window, LPARAM result) {
  wchar_t className[32] = {};
  GetClassNameW(window, className, 32);
  if (std::wstring(className) == L"VclForm") {
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
  }
  return TRUE;
}

} // namespace

HWND FindFormWindow() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), TakeFormWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND FindControl(HWND form, const wchar_t* windowClass, const wchar_t* caption) {
  return FindWindowExW(form, nullptr, windowClass, caption);
}

void Click(HWND button) {
  SendMessageW(button, BM_CLICK, 0, 0);
}

void MouseClick(HWND window, POINT clientPoint) {
  ClientToScreen(window, &clientPoint);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT inputs[3] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = (clientPoint.x * 65536 + width / 2) / width;
    input.mi.dy = (clientPoint.y * 65536 + height / 2) / height;
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  SendInput(3, inputs, sizeof(INPUT));
  Settle();
}

void PressKey(WORD virtualKey, bool shift, bool control, bool extended) {
  std::vector<INPUT> inputs;
  const DWORD keyFlags = extended ? KEYEVENTF_EXTENDEDKEY : 0;
  auto key = [&inputs](WORD code, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    inputs.push_back(input);
  };
  if (shift) {
    key(VK_SHIFT, 0);
  }
  if (control) {
    key(VK_CONTROL, 0);
  }
  key(virtualKey, keyFlags);
  key(virtualKey, keyFlags | KEYEVENTF_KEYUP);
  if (control) {
    key(VK_CONTROL, KEYEVENTF_KEYUP);
  }
  if (shift) {
    key(VK_SHIFT, KEYEVENTF_KEYUP);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  Settle();
}

void Type(const std::string& utf8) {
  std::vector<INPUT> inputs;
  for (wchar_t unit : Widen(utf8)) {
    for (DWORD flags : {DWORD{KEYEVENTF_UNICODE}, DWORD{KEYEVENTF_UNICODE | KEYEVENTF_KEYUP}}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = static_cast<WORD>(unit);
      input.ki.dwFlags = flags;
      inputs.push_back(input);
    }
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  Settle();
}

void PutOnClipboard(HWND owner, const std::string& utf8) {
  const std::wstring text = Widen(utf8);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(block)));
  GlobalUnlock(block);
  if (!OpenClipboard(owner)) {
    GlobalFree(block);
    throw std::runtime_error("the clipboard could not be opened");
  }
  EmptyClipboard();
  const bool taken = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  CloseClipboard();
  if (!taken) {
    GlobalFree(block);
    throw std::runtime_error("the clipboard did not take the text");
  }
}

std::string WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

std::vector<std::string> MemoLines(HWND edit) {
  return LinesOf(WindowText(edit), "\r\n");
}

RECT PlaceOf(HWND window) {
  RECT place;
  GetWindowRect(window, &place);
  if (HWND parent = GetParent(window)) {
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  }
  return place;
}

std::wstring Widen(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<size_t>(length));
  return wide;
}

std::string Narrow(const std::wstring& utf16) {
  std::string utf8(utf16.size() * 3, '\0');
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), utf8.data(),
                          static_cast<int>(utf8.size()), nullptr, nullptr);
  utf8.resize(static_cast<size_t>(length));
  return utf8;
}

// In blocks from 64 MiB down to the system's 64 KiB granularity, each taken only while the
// headroom stays at `left` or above after it.
AddressSpaceFill::AddressSpaceFill(std::size_t left) {
  Blocks_.reserve(256); // a 32-bit address space in blocks of each size, with room to spare
  for (SIZE_T size = 64u << 20; size >= (64u << 10); size /= 2) {
    while (vcl::backend::MemoryHeadroom() >= left + size) {
      void* block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
      if (!block) {
        break;
      }
      Blocks_.push_back(block);
    }
  }
}

AddressSpaceFill::~AddressSpaceFill() {
  for (void* block : Blocks_) {
    VirtualFree(block, 0, MEM_RELEASE);
  }
}

} // namespace xlist_test
