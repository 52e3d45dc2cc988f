#pragma once

// The benchmarks' paste: text put on the clipboard as a user's copy puts it.

#include "vcl/win32/windows_api.h"

#include <algorithm>
#include <string>

inline void PutOnClipboard(HWND owner, const std::wstring& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(block)));
  GlobalUnlock(block);
  OpenClipboard(owner);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
}
