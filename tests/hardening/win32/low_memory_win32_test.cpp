// The Windows program with its address space nearly filled in process (the rest reserved first,
// as other code in the process or a large document would hold it): Add is refused at its node
// and shown as "Out of memory", the ring and the box as they were, Remove goes on, and with the
// address space given back Add works again.

#include "shared/win32/main_window_fixture.h"
#include "shared/win32/native_window.h"
#include "vcl/backend.h"

#include <string>
#include <vector>

namespace xlist_test {
namespace {

std::vector<std::wstring> Messages;

BOOL CALLBACK ReadAndDismissMessage(HWND window, LPARAM) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (std::wstring(className) == L"#32770" && IsWindowVisible(window)) {
    wchar_t text[256] = {};
    GetWindowTextW(GetDlgItem(window, 0xFFFF), text, 256);
    Messages.emplace_back(text);
    SendMessageW(window, WM_COMMAND, IDOK, 0);
  }
  return TRUE;
}

// Runs in the message box's own modal loop.
void CALLBACK ReadMessages(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), ReadAndDismissMessage, 0);
}

class LowMemoryWin32Test : public MainWindowTest {};

// What a press left behind, read while the address space is full and checked once it is back
// (the test framework's checks may start a thread, which a full address space has no room for).
struct PressResult {
  std::size_t Messages;
  int Count;
  std::vector<std::string> Lines;
};

TEST_F(LowMemoryWin32Test, AFilledAddressSpaceRefusesAddAndRemoveGoesOn) {
  for (int i = 0; i < 3; ++i) {
    Click(Add);
  }
  Settle();
  const std::vector<std::string> before = MemoLines(Memo);
  Messages.clear();
  Messages.reserve(8);
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, ReadMessages);
  const vcl::backend::MemoryNeeds needs = vcl::backend::PressMemoryNeeds();
  std::size_t headroom = 0;
  std::vector<PressResult> results;
  results.reserve(3);
  const auto press = [&](HWND button) {
    Click(button);
    Settle();
    results.push_back({Messages.size(), ListHead.Count(), MemoLines(Memo)});
  };
  {
    // Between the floor and the budget: Add is refused, Remove still has room. Near the budget,
    // so that Wine's own X11 code in this process keeps room for its buffers while other
    // programs load the machine (halfway, it now and then could not map one and the run hung).
    const AddressSpaceFill fill(needs.Budget - (needs.Budget - needs.Floor) / 4);
    headroom = vcl::backend::MemoryHeadroom();
    press(Add);
    press(Remove);
    press(Add); // pressing on: refused the same way again
  }
  ASSERT_LT(headroom, needs.Budget);
  ASSERT_GE(headroom, needs.Floor);
  ASSERT_EQ(results.size(), 3u);

  EXPECT_EQ(Messages.at(0), L"Out of memory");
  EXPECT_EQ(results[0].Messages, 1u);
  EXPECT_EQ(results[0].Count, 3);
  EXPECT_EQ(results[0].Lines, before);

  EXPECT_EQ(results[1].Messages, 1u) << "Remove was refused";
  EXPECT_EQ(results[1].Count, 2);
  EXPECT_EQ(results[1].Lines.back(), "There are now 2 items");

  EXPECT_EQ(results[2].Messages, 2u);
  EXPECT_EQ(results[2].Count, 2);
  EXPECT_EQ(results[2].Lines, results[1].Lines);
  EXPECT_TRUE(IsWindowVisible(Window));

  Click(Add);
  Settle();
  KillTimer(nullptr, timer);
  EXPECT_EQ(Messages.size(), 2u);
  EXPECT_EQ(ListHead.Count(), 3);
  EXPECT_EQ(MemoLines(Memo).back(), "There are 3 items");
}

} // namespace
} // namespace xlist_test
