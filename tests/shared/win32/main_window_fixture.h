#pragma once

// The real main window made by CreateForm, shown, with the handles of its native controls, on
// an empty ring: the starting point of the tests that drive the Win32 window in process.

#include "item_store/item_commands.h"
#include "native_window.h"
#include "shared/cases.h"
#include "shell/main_window.h"
#include "vcl/application.h"

#include <gtest/gtest.h>

namespace xlist_test {

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    while (ListHead.Count() > 0) {
      RemoveCommand(); // each test starts from an empty ring, as the program does
    }
    vcl::Application->Initialize();
    vcl::Application->CreateForm(&Form1);
    Form1->Show();
    Settle();
    Window = FindFormWindow();
    ASSERT_NE(Window, nullptr);
    Add = FindControl(Window, L"Button", L"Add");
    Remove = FindControl(Window, L"Button", L"Remove");
    Memo = FindControl(Window, MemoClass);
    ASSERT_TRUE(Add && Remove && Memo);
  }

  void TearDown() override {
    delete Form1;
    Form1 = nullptr;
  }

  HWND Window = nullptr;
  HWND Add = nullptr;
  HWND Remove = nullptr;
  HWND Memo = nullptr;
};

} // namespace xlist_test
