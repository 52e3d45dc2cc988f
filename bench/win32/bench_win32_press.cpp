// What one press of Add costs as the status box grows, with 0, 10^4 and 10^5 lines in it, each
// with the repaint it causes: the program's real window pressed through its button (ring,
// status line, append), the status box's Lines->Add alone, and two bare controls of the same
// size and font given the same line directly: the rich edit control the box is made of, and
// the standard multi-line EDIT that a plain Win32 program (and the box before it) uses.
//
// Every box is filled the way the program fills it, by appends at the end, a thousand lines at
// a time: one line per append, each with its repaint, would take the EDIT hours to reach 10^5
// lines. The controls' text setters are not used: the rich edit control takes minutes to set
// 10^5 lines at once.

#include "bench/win32/clock.h"
#include "item_store/item_commands.h"
#include "shell/main_window.h"
#include "vcl/application.h"
#include "vcl/memory_budget.h"
#include "vcl/win32/message_loop.h"
#include "vcl/win32/windows_api.h"

#include <algorithm>
#include <cstdio>
#include <richedit.h>
#include <string>
#include <vector>

namespace {

double NowUs() {
  return NowMs() * 1e3;
}

std::wstring Line(int number) {
  return L"There are " + std::to_wstring(number) + L" items\r\n";
}

// Median time of one action, in microseconds, over 9 batches of perBatch actions, with the
// messages they left handled between batches.
template <class Action>
double MedianUs(int perBatch, const Action& action) {
  constexpr int batches = 9;
  std::vector<double> perAction;
  for (int batch = 0; batch < batches; ++batch) {
    const double start = NowUs();
    for (int i = 0; i < perBatch; ++i) {
      action();
    }
    perAction.push_back((NowUs() - start) / perBatch);
    vcl::win32::ProcessPendingMessages();
  }
  std::sort(perAction.begin(), perAction.end());
  return perAction[perAction.size() / 2];
}

// Median time of one press, in microseconds, over batches of 40 presses.
template <class Press>
double MedianPressUs(Press press, HWND shown) {
  return MedianUs(40, [&] {
    press();
    UpdateWindow(shown); // the repaint belongs to the press
  });
}

HWND FindChild(HWND parent, const wchar_t* windowClass, const wchar_t* caption) {
  return FindWindowExW(parent, nullptr, windowClass, caption);
}

// A bare control with the box's styles, size and font, in a window of its own, appended to as
// a plain Win32 program appends: selection to the end, the line in its place, caret in view.
class BareBox {
public:
  BareBox(const wchar_t* windowClass, int left, HFONT font) {
    Window_ = CreateWindowExW(0, L"STATIC", L"bare", WS_OVERLAPPED | WS_VISIBLE, left, 202, 260,
                              260, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    Box_ = CreateWindowExW(WS_EX_CLIENTEDGE, windowClass, L"",
                           WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 8,
                           8, 201, 193, Window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (std::wstring(windowClass) == MSFTEDIT_CLASS) {
      SendMessageW(Box_, EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
      SendMessageW(Box_, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    } else {
      SendMessageW(Box_, EM_SETLIMITTEXT, 0, 0);
    }
    SendMessageW(Box_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  BareBox(const BareBox&) = delete;
  BareBox& operator=(const BareBox&) = delete;
  ~BareBox() { DestroyWindow(Window_); }

  HWND Box() const { return Box_; }
  void Append(const std::wstring& text) {
    // The window text's length counts each line break twice in the rich edit control, whose
    // positions count it once: at or past the end either way, which both controls take as the
    // end.
    const int end = GetWindowTextLengthW(Box_);
    SendMessageW(Box_, EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(Box_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(Box_, EM_SCROLLCARET, 0, 0);
  }
  void AppendLine() { Append(Line(++Lines_)); }
  void FillTo(int lines) {
    while (Lines_ < lines) {
      std::wstring block;
      for (int i = 0; i < 1000 && Lines_ < lines; ++i) {
        block += Line(++Lines_);
      }
      Append(block);
    }
  }

private:
  HWND Window_ = nullptr;
  HWND Box_ = nullptr;
  int Lines_ = 0;
};

// The status box filled through Lines->Add, a block of lines at a time.
void FillMemoTo(int lines) {
  int count = ListHead.Count();
  while (count < lines) {
    std::string block;
    for (int i = 0; i < 1000 && count < lines; ++i) {
      if (!block.empty()) {
        block += '\n';
      }
      block += "There are ";
      block += std::to_string(++count);
      block += " items";
    }
    Form1->Memo1->Lines->Add(block);
    for (int i = ListHead.Count(); i < count; ++i) {
      AddCommand(); // the ring holds as many nodes as the box has lines
    }
  }
}

// Median time, in microseconds, of the memory budget's check that the dispatch makes before
// each press (the reserve, the address space and the limits read), over batches of 200.
double MedianBudgetCheckUs() {
  return MedianUs(200, [] { const vcl::TPressBudget budget = vcl::Application->BeginPress(); });
}

} // namespace

int main() {
  vcl::Application->Initialize();
  std::printf("one press of Add, median of 9 batches of 40, microseconds\n");
  std::printf("%8s %12s %12s %12s %12s %14s %14s %12s %13s\n", "lines", "xlist press", "Lines->Add",
              "bare rich", "bare EDIT", "press / rich", "press / EDIT", "budget check",
              "check / press");
  for (int count : {0, 10000, 100000}) {
    // Each size in a fresh window and fresh boxes: the smaller sizes' presses stay out of it.
    while (ListHead.Count() > 0) {
      RemoveCommand();
    }
    vcl::Application->CreateForm(&Form1);
    Form1->Show();
    vcl::win32::ProcessPendingMessages();
    HWND form = FindWindowW(L"VclForm", L"Form1");
    HWND add = FindChild(form, L"Button", L"Add");
    HWND memo = FindChild(form, MSFTEDIT_CLASS, nullptr);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(memo, WM_GETFONT, 0, 0));
    BareBox rich(MSFTEDIT_CLASS, 700, font);
    BareBox edit(L"EDIT", 980, font);
    FillMemoTo(count);
    rich.FillTo(count);
    edit.FillTo(count);
    vcl::win32::ProcessPendingMessages();

    const double program = MedianPressUs([add] { SendMessageW(add, BM_CLICK, 0, 0); }, memo);
    const double append = MedianPressUs(
        [] {
          AddCommand();
          Form1->Memo1->Lines->Add("There are " + std::to_string(ListHead.Count()) + " items");
        },
        memo);
    const double bareRich = MedianPressUs([&rich] { rich.AppendLine(); }, rich.Box());
    const double bareEdit = MedianPressUs([&edit] { edit.AppendLine(); }, edit.Box());
    const double check = MedianBudgetCheckUs();
    std::printf("%8d %12.1f %12.1f %12.1f %12.1f %13.2fx %13.2fx %12.2f %12.1f%%\n", count, program,
                append, bareRich, bareEdit, program / bareRich, program / bareEdit, check,
                100 * check / program);
    std::fflush(stdout);
    delete Form1;
    Form1 = nullptr;
  }
  return 0;
}
