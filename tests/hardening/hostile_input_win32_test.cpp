// Hostile text in the status box of the real Win32 window: a megabyte pasted from the
// clipboard, control characters, a very long line without spaces and right-to-left text. The
// box keeps every character, and presses still append their lines after the last line.

#include "item_store/item_commands.h"
#include "shared/cases.h"
#include "shared/win32/main_window_fixture.h"
#include "shared/win32/window_driver.h"
#include "shell/main_window.h"
#include "vcl/application.h"

#include <gtest/gtest.h>
#include <string>

namespace xlist_test {
namespace {

// Wider than the box many times over. Wine's edit control wraps a word in time that grows with
// the square of its length (a 64 KB word takes it two minutes), so this one is shorter than
// the Qt test's.
constexpr std::size_t LongWord = 4 * 1024;

void PutOnClipboard(HWND owner, const std::string& utf8) {
  const std::wstring text = Widen(utf8);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  ASSERT_NE(block, nullptr);
  std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(block)));
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  ASSERT_NE(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  CloseClipboard();
}

class HostileInputWin32Test : public MainWindowTest {
protected:
  // Pastes where the caret stands, as Ctrl+V in the box does.
  void Paste(const std::string& text) {
    PutOnClipboard(Window, text);
    SendMessageW(Memo, WM_PASTE, 0, 0);
    Settle();
  }

  void CaretTo(int position) {
    SetFocus(Memo);
    SendMessageW(Memo, EM_SETSEL, static_cast<WPARAM>(position), position);
  }
};

TEST_F(HostileInputWin32Test, AMegabytePasteIsKeptAndPressesGoAfterIt) {
  Click(Add);
  CaretTo(GetWindowTextLengthW(Memo));
  const std::string pasted = HostileText("\r\n", LongWord);
  Paste(pasted);
  ASSERT_EQ(WindowText(Memo), "\r\nThere are 1 items\r\n" + pasted);

  Click(Add);
  Click(Remove);
  EXPECT_EQ(WindowText(Memo), "\r\nThere are 1 items\r\n" + pasted +
                                  "\r\nThere are 2 items\r\nThere are now 1 items\r\n");
}

TEST_F(HostileInputWin32Test, APressWithTheCaretInsideTheUsersTextAppendsAtTheEnd) {
  Click(Add);
  CaretTo(GetWindowTextLengthW(Memo));
  Paste("first\r\nsecond");
  CaretTo(2);
  Click(Add);
  EXPECT_EQ(WindowText(Memo), "\r\nThere are 1 items\r\nfirst\r\nsecond\r\nThere are 2 items\r\n");
}

} // namespace
} // namespace xlist_test
