// A word with no break point, far longer than the box is wide, in the real Win32 window: pasted
// into the box, then a press. The box keeps the word and the new line exactly, and once it holds
// ordinary lines again, a sentence wider than the box wraps at word boundaries.

#include "shared/win32/main_window_fixture.h"
#include "shared/win32/native_window.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace xlist_test {
namespace {

// The text of each row the control shows, from the control's own row starts.
std::vector<std::string> Rows(HWND memo) {
  const std::string text = WindowText(memo);
  std::vector<std::string> rows;
  const auto count = static_cast<int>(SendMessageW(memo, EM_GETLINECOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    const auto start =
        static_cast<std::size_t>(SendMessageW(memo, EM_LINEINDEX, static_cast<WPARAM>(row), 0));
    const auto length = static_cast<std::size_t>(SendMessageW(memo, EM_LINELENGTH, start, 0));
    rows.push_back(text.substr(start, length));
  }
  return rows;
}

const std::string Sentence = "Ordinary words wrap where a space is, never inside a word like this";

class LongWordWin32Test : public MainWindowTest, public testing::WithParamInterface<int> {};

TEST_P(LongWordWin32Test, IsKeptExactlyAndOrdinaryLinesWrapAtWordsOnceItIsGone) {
  const std::string word(static_cast<std::size_t>(GetParam()), 'w');
  Click(Add);
  SetFocus(Memo);
  const int end = GetWindowTextLengthW(Memo);
  SendMessageW(Memo, EM_SETSEL, static_cast<WPARAM>(end), end);
  PutOnClipboard(Window, word);
  SendMessageW(Memo, WM_PASTE, 0, 0);
  Settle();
  Click(Add);
  EXPECT_EQ(WindowText(Memo), "\r\nThere are 1 items\r\n" + word + "\r\nThere are 2 items\r\n");
  EXPECT_EQ(Form1->Memo1->Lines->Count(), 4);

  Form1->Memo1->Lines->SetText(Sentence);
  Settle();
  const std::vector<std::string> rows = Rows(Memo);
  ASSERT_GT(rows.size(), 2u);
  std::string joined;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    joined += rows[i];
    EXPECT_FALSE(rows[i].empty());
    EXPECT_EQ(rows[i].back(), ' ') << "row " << i << ": " << rows[i];
  }
  EXPECT_EQ(joined + rows.back(), Sentence);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LongWordWin32Test, testing::Values(256 * 1024, 1024 * 1024),
                         [](const testing::TestParamInfo<int>& size) {
                           return std::to_string(size.param / 1024) + "KiB";
                         });

} // namespace
} // namespace xlist_test
