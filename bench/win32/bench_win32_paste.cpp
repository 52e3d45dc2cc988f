// What a paste costs the status box under Wine, in the program's real window: the working set
// the process gains with a paste of many lines, and the time the paste takes,
// beside the same paste into the standard multi-line edit control, the plain program's box, in
// the same process. Each paste into a box as the program starts it. The figures behind the
// box's costs (vcl/win32/memo.cpp).

#include "bench/win32/clipboard.h"
#include "bench/win32/clock.h"
#include "shell/main_window.h"
#include "vcl/application.h"
#include "vcl/win32/message_loop.h"
#include "vcl/win32/windows_api.h"

#include <algorithm>
#include <cstdio>
#include <psapi.h>
#include <richedit.h>
#include <string>

namespace {

// The working set: Wine keeps no count of private bytes.
double ResidentMb() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<double>(counters.WorkingSetSize) / (1 << 20);
}

std::wstring Lines(std::size_t count, std::size_t length) {
  std::wstring line;
  while (line.size() < length) {
    line += L"Lines pasted into the box ";
  }
  line.resize(length);
  line += L"\r\n";
  std::wstring text;
  text.reserve(line.size() * count);
  for (std::size_t i = 0; i < count; ++i) {
    text += line;
  }
  return text;
}

struct Cost {
  double Mb;
  double Ms;
};

// One paste at the end of the box, emptied first; what it added.
Cost Paste(HWND owner, HWND box, const std::wstring& text) {
  SetWindowTextW(box, L"");
  vcl::win32::ProcessPendingMessages();
  PutOnClipboard(owner, text);
  const double before = ResidentMb();
  const double start = NowMs();
  SendMessageW(box, EM_SETSEL, 0, -1);
  SendMessageW(box, WM_PASTE, 0, 0);
  UpdateWindow(box);
  const Cost cost{ResidentMb() - before, NowMs() - start};
  vcl::win32::ProcessPendingMessages();
  return cost;
}

} // namespace

int main() {
  vcl::Application->Initialize();
  vcl::Application->CreateForm(&Form1);
  Form1->Show();
  vcl::win32::ProcessPendingMessages();
  HWND form = FindWindowW(L"VclForm", L"Form1");
  HWND memo = FindWindowExW(form, nullptr, MSFTEDIT_CLASS, nullptr);
  RECT place;
  GetWindowRect(memo, &place);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&place), 2);
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                              WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, place.left,
                              place.top, place.right - place.left, place.bottom - place.top, form,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(edit, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);

  std::printf("one paste at the end of an empty box: working set MB gained, milliseconds\n");
  std::printf("%-26s %12s %10s %12s %10s %12s\n", "pasted", "box MB", "box ms", "edit MB",
              "edit ms", "box B/line");
  struct Case {
    const char* Name;
    std::size_t Lines;
    std::size_t Length;
  };
  const Case cases[] = {
      {"10^3 lines of 19", 1'000, 19},
      {"10^4 lines of 19", 10'000, 19},
      {"3 x 10^4 lines of 19", 30'000, 19},
  };
  for (const Case& row : cases) {
    const std::wstring text = Lines(row.Lines, row.Length);
    const Cost box = Paste(form, memo, text);
    const Cost plain = Paste(form, edit, text);
    std::printf("%-26s %12.1f %10.0f %12.1f %10.0f %12.0f\n", row.Name, box.Mb, box.Ms, plain.Mb,
                plain.Ms, box.Mb * (1 << 20) / static_cast<double>(row.Lines));
    std::fflush(stdout);
  }
  DestroyWindow(edit);
  delete Form1;
  Form1 = nullptr;
  return 0;
}
