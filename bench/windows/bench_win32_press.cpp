// What one press of Add costs as the status box grows, with 0, 10^4 and 10^5 lines in it, each
// with the repaint it causes: the program's real window pressed through its button (ring,
// status line, append), the status box's Lines->Add alone, and a bare EDIT control of the same
// kind given the same line directly.

#include "item_store/item_commands.h"
#include "shell/main_window.h"
#include "vcl/application.h"
#include "vcl/win32/message_loop.h"
#include "vcl/win32/windows_api.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double Now() {
  static const double ticksPerUs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1e6;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / ticksPerUs;
}

std::wstring Lines(int count) {
  std::wstring text;
  for (int i = 1; i <= count; ++i) {
    text += L"There are " + std::to_wstring(i) + L" items\r\n";
  }
  return text;
}

// Median time of one press, in microseconds, over batches of presses.
template <class Press>
double MedianPressUs(Press press, HWND shown) {
  constexpr int batches = 9;
  constexpr int pressesPerBatch = 40;
  std::vector<double> perPress;
  for (int batch = 0; batch < batches; ++batch) {
    const double start = Now();
    for (int i = 0; i < pressesPerBatch; ++i) {
      press();
      UpdateWindow(shown); // the repaint belongs to the press
    }
    perPress.push_back((Now() - start) / pressesPerBatch);
    vcl::win32::ProcessPendingMessages();
  }
  std::sort(perPress.begin(), perPress.end());
  return perPress[perPress.size() / 2];
}

HWND FindChild(HWND parent, const wchar_t* windowClass, const wchar_t* caption) {
  return FindWindowExW(parent, nullptr, windowClass, caption);
}

} // namespace

int main() {
  vcl::Application->Initialize();
  vcl::Application->CreateForm(&Form1);
  Form1->Show();
  vcl::win32::ProcessPendingMessages();
  HWND form = FindWindowW(L"VclForm", L"Form1");
  HWND add = FindChild(form, L"Button", L"Add");
  HWND memo = FindChild(form, L"Edit", nullptr);

  // The bare control: same styles, size and font, in a window of its own.
  HWND bareWindow = CreateWindowExW(0, L"STATIC", L"bare", WS_OVERLAPPED | WS_VISIBLE, 700, 202,
                                    260, 260, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  HWND bare =
      CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                      WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 8, 8,
                      201, 193, bareWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(bare, EM_SETLIMITTEXT, 0, 0);
  SendMessageW(bare, WM_SETFONT, static_cast<WPARAM>(SendMessageW(memo, WM_GETFONT, 0, 0)), FALSE);
  // Each gets the lines a press would add: their width decides how the box wraps them.
  int bareCount = 0;
  auto bareAppend = [bare, &bareCount] {
    const std::wstring line = L"There are " + std::to_wstring(++bareCount) + L" items\r\n";
    const int end = GetWindowTextLengthW(bare);
    SendMessageW(bare, EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(bare, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageW(bare, EM_SCROLLCARET, 0, 0);
  };
  auto pressAdd = [add] { SendMessageW(add, BM_CLICK, 0, 0); };
  int lineCount = 0;
  auto addLine = [&lineCount] {
    Form1->Memo1->Lines->Add("There are " + std::to_string(++lineCount) + " items");
  };

  std::printf("one press of Add, median of 9 batches of 40, microseconds\n");
  std::printf("%10s %14s %14s %12s %16s\n", "lines", "xlist press", "Lines->Add", "bare EDIT",
              "press / bare");
  for (int count : {0, 10000, 100000}) {
    const std::wstring text = Lines(count);
    SetWindowTextW(memo, text.c_str());
    SetWindowTextW(bare, text.c_str());
    bareCount = lineCount = ListHead.Count();
    vcl::win32::ProcessPendingMessages();
    const double program = MedianPressUs(pressAdd, memo);
    const double append = MedianPressUs(addLine, memo);
    const double reference = MedianPressUs(bareAppend, bare);
    std::printf("%10d %14.1f %14.1f %12.1f %15.2fx\n", count, program, append, reference,
                program / reference);
  }
  DestroyWindow(bareWindow);
  return 0;
}
