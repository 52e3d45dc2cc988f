// The main window made from a description whose status box stores one line of a megabyte with
// no break point: the window comes up with the line in the box, and a press appends after it.

#include "shared/win32/main_window_fixture.h"
#include "shared/win32/native_window.h"

#include <gtest/gtest.h>
#include <string>

namespace xlist_test {
namespace {

using LongStoredLineWin32Test = MainWindowTest;

TEST_F(LongStoredLineWin32Test, StartsWithTheLineAndAPressAppendsAfterIt) {
  const std::string word(XLIST_STORED_WORD_BYTES, 'w');
  ASSERT_EQ(WindowText(Memo), word + "\r\n");
  Click(Add);
  EXPECT_EQ(WindowText(Memo), word + "\r\nThere are 1 items\r\n");
  EXPECT_EQ(Form1->Memo1->Lines->Count(), 2);
}

} // namespace
} // namespace xlist_test
