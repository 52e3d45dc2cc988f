// The shipped program as a screen reader meets it: from another process, through the
// accessible objects (Active Accessibility) of its window and controls.

#include "program_process.h"
#include "shared/win32/native_window.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <string>
#include <vector>

namespace xlist_test {
namespace {

// What a screen reader reads of one window: its client object's name, role and value.
struct Announced {
  HRESULT Result = E_FAIL;
  std::string Name;
  long Role = 0;
  std::string Value;
};

std::string Take(BSTR text) {
  std::string narrow = text ? Narrow(std::wstring(text, SysStringLen(text))) : "";
  SysFreeString(text);
  return narrow;
}

Announced Announce(HWND window) {
  Announced announced;
  IAccessible* object = nullptr;
  announced.Result = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                IID_IAccessible, reinterpret_cast<void**>(&object));
  if (FAILED(announced.Result)) {
    return announced;
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  if (object->get_accName(self, &text) == S_OK) {
    announced.Name = Take(text);
  }
  VARIANT role{};
  if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
    announced.Role = role.lVal;
  }
  text = nullptr;
  if (object->get_accValue(self, &text) == S_OK) {
    announced.Value = Take(text);
  }
  object->Release();
  return announced;
}

class AccessibilityTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    Window = Program.WaitForMainWindow();
    ASSERT_NE(Window, nullptr) << "the program's window did not come up";
  }
  void TearDown() override { CoUninitialize(); }

  ProgramProcess Program{XLIST_PROGRAM};
  HWND Window = nullptr;
};

TEST_F(AccessibilityTest, WindowButtonsAndBoxHaveTheirNames) {
  struct Expected {
    HWND Control;
    const char* Name;
  };
  for (const Expected& expected :
       {Expected{Window, "Form1"}, Expected{FindControl(Window, L"Button", L"Add"), "Add"},
        Expected{FindControl(Window, L"Button", L"Remove"), "Remove"},
        Expected{FindControl(Window, MemoClass), "Memo1"}}) {
    SCOPED_TRACE(expected.Name);
    ASSERT_NE(expected.Control, nullptr);
    const Announced announced = Announce(expected.Control);
    ASSERT_EQ(announced.Result, S_OK);
    EXPECT_EQ(announced.Name, expected.Name);
  }
}

TEST_F(AccessibilityTest, BoxIsTextWhoseValueGivesEachNewLine) {
  HWND memo = FindControl(Window, MemoClass);
  HWND add = FindControl(Window, L"Button", L"Add");
  HWND remove = FindControl(Window, L"Button", L"Remove");
  ASSERT_TRUE(memo && add && remove);
  EXPECT_EQ(Announce(memo).Role, ROLE_SYSTEM_TEXT);
  EXPECT_EQ(Announce(memo).Value, "\r\n");

  std::string expected = "\r\n";
  for (const auto& [button, line] :
       {std::pair{add, "There are 1 items"}, std::pair{add, "There are 2 items"},
        std::pair{remove, "There are now 1 items"}}) {
    SendMessageW(button, BM_CLICK, 0, 0);
    expected += std::string(line) + "\r\n";
    EXPECT_EQ(Announce(memo).Value, expected);
  }
}

} // namespace
} // namespace xlist_test
