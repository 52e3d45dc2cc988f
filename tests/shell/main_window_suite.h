#pragma once

// The main window's suite: the real window, made the way the program makes it
// (Application->CreateForm from the embedded description), shown and taking input, on an empty
// ring as at start, driven through the back end's WindowDriver. Every build runs these cases.

#include "shared/cases.h"
#include "shared/main_window_start.h"
#include "shared/window_driver.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace xlist_test {

class MainWindow : public testing::Test {
protected:
  void SetUp() override {
    ShowMainWindow();
    Window = DriveWindow(*Form1);
    ASSERT_NE(Window, nullptr) << "the main window did not come up ready for input";
  }

  void TearDown() override {
    Window.reset();
    CloseMainWindow();
  }

  // The box's lines as its native control holds them; the program's own count agrees.
  std::vector<std::string> Lines() const {
    const std::vector<std::string> lines = Window->Lines();
    EXPECT_EQ(static_cast<int>(lines.size()), Form1->Memo1->Lines->Count());
    return lines;
  }

  // The lines joined with the native control's line break, each ended by it.
  std::string TextOf(const std::vector<std::string>& lines) const {
    std::string text;
    for (const std::string& line : lines) {
      text += line + Window->LineBreak();
    }
    return text;
  }

  // Puts the caret after the box's last line, as a user would: a click in it, then Ctrl+End.
  void CaretToTheEnd() {
    Window->Click("Memo1");
    Window->PressKey(Key::CtrlEnd);
  }

  std::unique_ptr<WindowDriver> Window;
};

} // namespace xlist_test
