// Each new status line as a Windows screen reader hears it while the focus stays on the buttons:
// from another process, through a WinEvent hook on the live-region change the box raises, and
// the accessible object that event names, as a reader asks for it.

#include "program_process.h"
#include "shared/cases.h"
#include "shared/win32/native_window.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <string>
#include <thread>
#include <vector>

namespace xlist_test {
namespace {

constexpr DWORD LiveRegionChanged = 0x8019; // EVENT_OBJECT_LIVEREGIONCHANGED, Windows 8 on

// What a reader would speak for each live-region change: the name of the object it names.
std::vector<std::string> Heard;

std::string Take(BSTR text) {
  std::string narrow = text ? Narrow(std::wstring(text, SysStringLen(text))) : "";
  SysFreeString(text);
  return narrow;
}

void CALLBACK OnLiveRegionChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                                  DWORD) {
  IAccessible* accessible = nullptr;
  VARIANT named{};
  if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                       static_cast<DWORD>(child), &accessible, &named))) {
    Heard.push_back("(no accessible object for the event)");
    return;
  }
  BSTR name = nullptr;
  Heard.push_back(accessible->get_accName(named, &name) == S_OK ? Take(name) : "(no name)");
  accessible->Release();
}

// Out-of-context events come in as messages to this thread: take them until `count` are in or
// ten seconds pass, then a second more for any that should not come.
void Listen(std::size_t count) {
  const auto until = [](std::chrono::milliseconds wait, auto done) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Settle();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  until(std::chrono::seconds(10), [count] { return Heard.size() >= count; });
  until(std::chrono::seconds(1), [] { return false; });
}

// The box's text as the control gives it to another process ("\r\n" between lines).
std::string TextOf(HWND memo) {
  const auto length = static_cast<std::size_t>(SendMessageW(memo, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  const auto copied =
      SendMessageW(memo, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
  return Narrow(text);
}

HWND Focused(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus
                                                                            : nullptr;
}

class LiveRegionTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    Window = Program.WaitForMainWindow();
    ASSERT_NE(Window, nullptr) << "the program's window did not come up";
    DWORD process = 0;
    GetWindowThreadProcessId(Window, &process);
    Hook = SetWinEventHook(LiveRegionChanged, LiveRegionChanged, nullptr, OnLiveRegionChanged,
                           process, 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(Hook, nullptr) << "no WinEvent hook (error " << GetLastError() << ")";
    SetForegroundWindow(Window);
    Settle();
    Heard.clear();
  }
  void TearDown() override {
    if (Hook) {
      UnhookWinEvent(Hook);
    }
    CoUninitialize();
  }

  ProgramProcess Program{XLIST_PROGRAM};
  HWND Window = nullptr;
  HWINEVENTHOOK Hook = nullptr;
};

TEST_F(LiveRegionTest, EachPressByKeyIsHeardOnceWithItsLine) {
  const auto& cases = PressCases();
  const auto found = std::find_if(cases.begin(), cases.end(),
                                  [](const PressCase& c) { return c.Name == "AddThreeRemoveOne"; });
  ASSERT_NE(found, cases.end());
  HWND buttons[] = {FindControl(Window, L"Button", L"Add"),
                    FindControl(Window, L"Button", L"Remove")};
  HWND memo = FindControl(Window, MemoClass);
  ASSERT_TRUE(buttons[0] && buttons[1] && memo);
  ASSERT_EQ(Focused(Window), buttons[0]) << "the focus does not start on Add";

  std::vector<std::string> expected;
  for (std::size_t press = 0; press < found->Presses.size(); ++press) {
    HWND button = buttons[found->Presses[press] == Press::Add ? 0 : 1];
    if (Focused(Window) != button) {
      PressKey(VK_TAB);
    }
    ASSERT_EQ(Focused(Window), button);
    PressKey(VK_SPACE);
    expected.push_back(found->Lines[press + 1]);
    Listen(expected.size());
    ASSERT_EQ(Heard, expected) << "after press " << press + 1;
    EXPECT_EQ(Focused(Window), button) << "the focus moved";
  }

  // The box's text, caret and selection are an append's: the lines, and the caret at the end.
  std::string text = "\r\n";
  for (const std::string& line : expected) {
    text += line + "\r\n";
  }
  EXPECT_EQ(TextOf(memo), text);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, end) << "text is selected";
  // The control counts a line break as one position.
  EXPECT_EQ(end, text.size() - expected.size() - 1) << "the caret is not at the end";

  // Typing in the box raises nothing.
  PressKey(VK_TAB);
  ASSERT_EQ(Focused(Window), memo);
  Type("typed here");
  Listen(expected.size() + 1);
  EXPECT_EQ(Heard, expected) << "typing in the box was announced";
  EXPECT_EQ(TextOf(memo), text + "typed here");
}

TEST_F(LiveRegionTest, BoxSaysItIsTheStatus) {
  HWND memo = FindControl(Window, MemoClass);
  ASSERT_NE(memo, nullptr);
  IAccessible* object = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(memo, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                       reinterpret_cast<void**>(&object)),
            S_OK);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  EXPECT_EQ(object->get_accName(self, &text), S_OK);
  EXPECT_EQ(Take(text), "Memo1");
  text = nullptr;
  EXPECT_EQ(object->get_accDescription(self, &text), S_OK);
  EXPECT_EQ(Take(text), "Status of the ring");
  object->Release();
}

} // namespace
} // namespace xlist_test
