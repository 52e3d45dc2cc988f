#pragma once

// The real main window made by CreateForm, shown, with the handles of its native controls, on
// an empty ring: the starting point of the tests that drive the Win32 window in process.

#include "native_window.h"
#include "shared/cases.h"
#include "shared/main_window_start.h"

#include <gtest/gtest.h>

namespace xlist_test {

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    vcl::Application->Initialize();
    ShowMainWindow();
    Settle();
    Window = FindFormWindow();
    ASSERT_NE(Window, nullptr);
    Add = FindControl(Window, L"Button", L"Add");
    Remove = FindControl(Window, L"Button", L"Remove");
    Memo = FindControl(Window, MemoClass);
    ASSERT_TRUE(Add && Remove && Memo);
  }

  void TearDown() override { CloseMainWindow(); }

  HWND Window = nullptr;
  HWND Add = nullptr;
  HWND Remove = nullptr;
  HWND Memo = nullptr;
};

} // namespace xlist_test
