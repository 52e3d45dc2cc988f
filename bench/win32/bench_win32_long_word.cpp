// What long unbroken text costs the status box in the program's real window under Wine: the
// press of Add after a word with no break point (256 KiB, 1 MiB) was pasted into the box,
// beside the press after a short pasted line, each with the repaint it causes. Medians of a few
// rounds, each from the box as the program starts it. (The start-up with a line of a megabyte
// stored in the box is bench_win32_startup's, run on xlist_long_word.exe.)

#include "bench/win32/clipboard.h"
#include "bench/win32/clock.h"
#include "shell/main_window.h"
#include "vcl/application.h"
#include "vcl/win32/message_loop.h"
#include "vcl/win32/windows_api.h"

#include <algorithm>
#include <cstdio>
#include <richedit.h>
#include <string>
#include <vector>

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Times {
  double PasteMs;
  double PressMs;
};

// Rounds of: the box as at start, the text pasted at its end, one press of Add.
Times PasteThenPress(HWND form, HWND memo, HWND add, const std::wstring& pasted) {
  constexpr int rounds = 5;
  std::vector<double> paste;
  std::vector<double> press;
  for (int round = 0; round < rounds; ++round) {
    Form1->Memo1->Lines->SetText("\n");
    vcl::win32::ProcessPendingMessages();
    PutOnClipboard(form, pasted);
    SetFocus(memo);
    const int end = GetWindowTextLengthW(memo);
    SendMessageW(memo, EM_SETSEL, static_cast<WPARAM>(end), end);
    double start = NowMs();
    SendMessageW(memo, WM_PASTE, 0, 0);
    UpdateWindow(memo);
    paste.push_back(NowMs() - start);
    vcl::win32::ProcessPendingMessages();
    start = NowMs();
    SendMessageW(add, BM_CLICK, 0, 0);
    UpdateWindow(memo); // the repaint belongs to the press
    press.push_back(NowMs() - start);
  }
  return {Median(paste), Median(press)};
}

} // namespace

int main() {
  vcl::Application->Initialize();
  vcl::Application->CreateForm(&Form1);
  Form1->Show();
  vcl::win32::ProcessPendingMessages();
  HWND form = FindWindowW(L"VclForm", L"Form1");
  HWND add = FindWindowExW(form, nullptr, L"Button", L"Add");
  HWND memo = FindWindowExW(form, nullptr, MSFTEDIT_CLASS, nullptr);

  std::printf("paste, then one press of Add, medians of 5 rounds, milliseconds\n");
  std::printf("%-16s %12s %12s %16s\n", "pasted", "paste", "press", "press - short");
  double shortPress = 0;
  const std::pair<const char*, std::wstring> cases[] = {
      {"a short line", L"a short line"},
      {"256 KiB word", std::wstring(256 * 1024, L'w')},
      {"1 MiB word", std::wstring(1024 * 1024, L'w')},
  };
  for (const auto& [name, pasted] : cases) {
    const Times times = PasteThenPress(form, memo, add, pasted);
    if (shortPress == 0) {
      shortPress = times.PressMs;
    }
    std::printf("%-16s %12.1f %12.1f %16.1f\n", name, times.PasteMs, times.PressMs,
                times.PressMs - shortPress);
    std::fflush(stdout);
  }
  std::printf("(target: a 1 MiB word adds at most 1000 ms to the press)\n");
  delete Form1;
  Form1 = nullptr;
  return 0;
}
