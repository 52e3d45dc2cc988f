// The shipped program as a whole, started as its own process: how it ends, and how it reports
// a form description it cannot read.

#include "program_process.h"
#include "shared/win32/native_window.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace xlist_test {
namespace {

TEST(ProgramTest, ClosingTheWindowEndsTheProgramWithZero) {
  ProgramProcess program(XLIST_PROGRAM);
  ASSERT_TRUE(program.Started());
  HWND window = program.WaitForMainWindow();
  ASSERT_NE(window, nullptr) << "the main window did not show";
  EXPECT_EQ(WindowText(window), "Form1");
  // What the close box does.
  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(program.ExitCode(), 0);
}

// A start-up that cannot make its window: one error box titled with the program's name, saying
// what is wrong, never the main window, and exit status 1 once the box is closed.
void ExpectOneErrorBoxAndExitOne(const char* path, const std::string& name,
                                 const std::string& message) {
  ProgramProcess program(path);
  ASSERT_TRUE(program.Started());
  std::vector<std::string> messages;
  for (HWND box; (box = program.WaitForWindow(L"#32770")) != nullptr;) {
    messages.push_back(WindowText(GetDlgItem(box, 0xFFFF)));
    EXPECT_EQ(WindowText(box), name) << "titled with the program's name";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    // Wait until this box is gone before looking for another one.
    for (int attempt = 0; attempt < 100 && IsWindow(box) && IsWindowVisible(box); ++attempt) {
      Sleep(50);
    }
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(message), std::string::npos) << messages[0];
  EXPECT_EQ(program.FindWindowOfClass(L"VclForm"), nullptr) << "no main window after the failure";
  EXPECT_EQ(program.ExitCode(), 1);
}

TEST(ProgramTest, DamagedFormDescriptionIsShownOnceAndEndsWithOne) {
  ExpectOneErrorBoxAndExitOne(XLIST_DAMAGED_PROGRAM, "xlist_damaged",
                              "line 6, object Add, property Width");
}

// The icon group is there but holds no picture Windows can show: said as such, not as missing.
TEST(ProgramTest, UnreadableIconIsShownOnceAndEndsWithOne) {
  ExpectOneErrorBoxAndExitOne(XLIST_DAMAGED_ICON_PROGRAM, "xlist_damaged_icon",
                              "The icon MAINICON cannot be read");
}

} // namespace
} // namespace xlist_test
