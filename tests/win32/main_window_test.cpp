// The main window on the real Win32 controls, in this process: pressed through its buttons,
// typed into, read back from the edit control.

#include "item_store/item_commands.h"
#include "shared/failing_allocator.h"
#include "shared/win32/main_window_fixture.h"
#include "shared/win32/window_driver.h"
#include "shell/main_window.h"
#include "vcl/application.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace xlist_test {
namespace {

class PressTest : public MainWindowTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTest, AppendsOneLinePerPress) {
  for (Press press : GetParam().Presses) {
    Click(press == Press::Add ? Add : Remove);
  }
  EXPECT_EQ(MemoLines(Memo), GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, PressTest, ::testing::ValuesIn(PressCases()),
                         [](const ::testing::TestParamInfo<PressCase>& test) {
                           return std::string(test.param.Name);
                         });

TEST_F(MainWindowTest, MouseClicksOnTheButtonsPressThem) {
  MouseClick(Add, {36, 16});
  MouseClick(Remove, {36, 16});
  EXPECT_EQ(MemoLines(Memo),
            (std::vector<std::string>{"", "There are 1 items", "There are now 0 items"}));
}

TEST_F(MainWindowTest, TakesItsLayoutFromTheStoredDescription) {
  // The window system here reports 96 dpi, so the stored values are the pixels.
  struct Expected {
    HWND Window;
    const StoredLayout& Stored;
    const char* Caption;
  };
  for (const Expected& expected :
       {Expected{Window, StoredWindow(), "Form1"}, Expected{Add, StoredControl("Add"), "Add"},
        Expected{Remove, StoredControl("Remove"), "Remove"},
        Expected{Memo, StoredControl("Memo1"), "\r\n"}}) {
    SCOPED_TRACE(expected.Caption);
    const RECT place = PlaceOf(expected.Window);
    EXPECT_EQ(place.left, expected.Stored.Left);
    EXPECT_EQ(place.top, expected.Stored.Top);
    EXPECT_EQ(place.right - place.left, expected.Stored.Width);
    EXPECT_EQ(place.bottom - place.top, expected.Stored.Height);
    EXPECT_EQ(WindowText(expected.Window), expected.Caption);
  }
  const LONG_PTR frame = GetWindowLongPtrW(Window, GWL_STYLE);
  EXPECT_EQ(frame & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW) << "sizeable, system menu, boxes";
}

TEST_F(MainWindowTest, ControlsUseTheStoredFonts) {
  struct Expected {
    HWND Control;
    const StoredLayout& Stored;
    BYTE Charset;
  };
  for (const Expected& expected : {Expected{Add, StoredControl("Add"), DEFAULT_CHARSET},
                                   Expected{Remove, StoredControl("Remove"), DEFAULT_CHARSET},
                                   Expected{Memo, StoredControl("Memo1"), ANSI_CHARSET}}) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(expected.Control, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW description{};
    ASSERT_NE(GetObjectW(font, sizeof description, &description), 0);
    EXPECT_EQ(description.lfHeight, -expected.Stored.FontHeight);
    EXPECT_EQ(description.lfCharSet, expected.Charset);
    EXPECT_EQ(std::wstring(description.lfFaceName), L"MS Sans Serif");
  }
  // The box draws with its own format, which its font set.
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  SendMessageW(Memo, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(std::wstring(format.szFaceName), L"MS Sans Serif");
  EXPECT_EQ(format.bCharSet, ANSI_CHARSET);
  EXPECT_EQ(format.yHeight, 19 * 1440 / 96) << "19 pixels at 96 dpi, in twips";
}

TEST_F(MainWindowTest, StatusBoxIsFuchsiaWithBlackText) {
  Click(Add);
  UpdateWindow(Memo);
  RECT client;
  GetClientRect(Memo, &client);
  HDC memoDc = GetDC(Memo);
  EXPECT_EQ(GetPixel(memoDc, 3, 3), RGB(255, 0, 255));
  EXPECT_EQ(GetPixel(memoDc, client.right - 3, client.bottom - 3), RGB(255, 0, 255));
  bool blackText = false;
  for (int y = 0; y < client.bottom && !blackText; ++y) {
    for (int x = 0; x < client.right && !blackText; ++x) {
      blackText = GetPixel(memoDc, x, y) == RGB(0, 0, 0);
    }
  }
  ReleaseDC(Memo, memoDc);
  EXPECT_TRUE(blackText) << "the line is drawn in black";

  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  SendMessageW(Memo, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(format.crTextColor, RGB(0, 0, 0));
  EXPECT_FALSE(format.dwEffects & CFE_AUTOCOLOR) << "its own colour, not the system's";
}

TEST_F(MainWindowTest, StatusBoxWrapsWithoutScrollBars) {
  const LONG_PTR style = GetWindowLongPtrW(Memo, GWL_STYLE);
  EXPECT_TRUE(style & ES_MULTILINE);
  EXPECT_FALSE(style & ES_AUTOHSCROLL) << "without it the edit wraps at word boundaries";
  EXPECT_FALSE(style & (WS_HSCROLL | WS_VSCROLL));
  EXPECT_FALSE(style & ES_READONLY);

  // A line of words wider than the box takes several lines of it, each starting at the left.
  Form1->Memo1->Lines->Add("one two three four five six seven eight nine ten eleven twelve");
  EXPECT_GE(SendMessageW(Memo, EM_GETLINECOUNT, 0, 0), 4) << "the empty line, two or more, the end";
  POINT scrolled{-1, -1};
  SendMessageW(Memo, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scrolled));
  EXPECT_EQ(scrolled.x, 0);
}

TEST_F(MainWindowTest, KeepsEveryLineOfThreeThousandPresses) {
  constexpr int presses = 3000;
  for (int i = 0; i < presses; ++i) {
    Click(Add);
  }
  const std::vector<std::string> lines = MemoLines(Memo);
  ASSERT_EQ(lines.size(), presses + 1u);
  for (int i = 1; i <= presses; ++i) {
    ASSERT_EQ(lines[static_cast<size_t>(i)], "There are " + std::to_string(i) + " items");
  }
  // The newest line is in view: the last visible line is the last line of the box.
  RECT client;
  GetClientRect(Memo, &client);
  POINTL nearBottom{2, client.bottom - 4};
  const LRESULT bottom =
      SendMessageW(Memo, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&nearBottom));
  const LRESULT bottomLine = SendMessageW(Memo, EM_EXLINEFROMCHAR, 0, bottom);
  const int lastLine = static_cast<int>(SendMessageW(Memo, EM_GETLINECOUNT, 0, 0)) - 1;
  EXPECT_GE(bottomLine, lastLine - 1);
}

class TypedTextTest : public MainWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TypedTextTest, StaysAndLaterLinesComeAfterIt) {
  RECT client;
  GetClientRect(Memo, &client);
  // The previous case clicked the same spot: a click within the double-click time would select.
  Sleep(GetDoubleClickTime());
  MouseClick(Memo, {10, client.bottom - 10}); // below the text: the caret goes to its end
  Type(GetParam());
  Click(Add);
  EXPECT_EQ(MemoLines(Memo), (std::vector<std::string>{"", GetParam(), "There are 1 items"}));
}

INSTANTIATE_TEST_SUITE_P(Scripts, TypedTextTest,
                         ::testing::Values("a note of my own", "Grüße, 世界", "Ελληνικά, עברית"));

TEST_F(MainWindowTest, PastedFormattedTextLandsAsPlainTextAtTheCaret) {
  Click(Add);
  // What a word processor puts on the clipboard: the formatted text and the plain text.
  const std::string rtf =
      R"({\rtf1\ansi{\fonttbl{\f0 Courier New;}}\f0\fs48\b Bold\b0  \i and\i0  \u8364? euro\par})";
  const std::wstring plain = L"Bold and \u20AC euro";
  ASSERT_TRUE(OpenClipboard(Window));
  EmptyClipboard();
  HGLOBAL rtfBlock = GlobalAlloc(GMEM_MOVEABLE, rtf.size() + 1);
  std::copy_n(rtf.c_str(), rtf.size() + 1, static_cast<char*>(GlobalLock(rtfBlock)));
  GlobalUnlock(rtfBlock);
  SetClipboardData(RegisterClipboardFormatW(L"Rich Text Format"), rtfBlock);
  HGLOBAL textBlock = GlobalAlloc(GMEM_MOVEABLE, (plain.size() + 1) * sizeof(wchar_t));
  std::copy_n(plain.c_str(), plain.size() + 1, static_cast<wchar_t*>(GlobalLock(textBlock)));
  GlobalUnlock(textBlock);
  SetClipboardData(CF_UNICODETEXT, textBlock);
  CloseClipboard();

  PressKey(VK_TAB, true);
  ASSERT_EQ(GetFocus(), Memo);
  PressKey(VK_END, false, true); // Ctrl+End: the caret after the last line
  PressKey('V', false, true);
  Click(Add);
  EXPECT_EQ(MemoLines(Memo),
            (std::vector<std::string>{"", "There are 1 items", "Bold and \u20AC euro",
                                      "There are 2 items"}));

  // One format for the whole text: the box's own, none of the pasted one.
  SendMessageW(Memo, EM_SETSEL, 0, -1);
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  SendMessageW(Memo, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(format.dwMask & (CFM_BOLD | CFM_ITALIC | CFM_FACE | CFM_SIZE),
            static_cast<DWORD>(CFM_BOLD | CFM_ITALIC | CFM_FACE | CFM_SIZE))
      << "the same throughout";
  EXPECT_FALSE(format.dwEffects & (CFE_BOLD | CFE_ITALIC));
  EXPECT_EQ(std::wstring(format.szFaceName), L"MS Sans Serif");
}

TEST_F(MainWindowTest, TabAndShiftTabFollowTabOrderAlsoOutOfTheBox) {
  EXPECT_EQ(GetFocus(), Add) << "the first control in tab order has the focus";
  const std::string textBefore = WindowText(Memo);
  struct Step {
    bool Shift;
    HWND Expected;
  };
  for (const Step& step : {Step{false, Remove}, Step{false, Memo}, Step{false, Add},
                           Step{true, Memo}, Step{true, Remove}, Step{true, Add}}) {
    PressKey(VK_TAB, step.Shift);
    EXPECT_EQ(GetFocus(), step.Expected);
    if (step.Expected == Memo) {
      CHARRANGE selection{};
      SendMessageW(Memo, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
      EXPECT_EQ(selection.cpMin, selection.cpMax) << "tabbing in selects nothing";
    }
  }
  EXPECT_EQ(WindowText(Memo), textBefore) << "the box takes no tabs";
}

TEST_F(MainWindowTest, SpaceAndEnterPressTheFocusedButton) {
  PressKey(VK_SPACE);
  PressKey(VK_TAB);
  PressKey(VK_RETURN);
  EXPECT_EQ(MemoLines(Memo),
            (std::vector<std::string>{"", "There are 1 items", "There are now 0 items"}));
}

TEST_F(MainWindowTest, EnterInTheBoxBreaksALineAndEscapeKeepsTheWindow) {
  PressKey(VK_TAB, true);
  ASSERT_EQ(GetFocus(), Memo);
  SendMessageW(Memo, EM_SETSEL, 0, 0);
  Type("x");
  PressKey(VK_RETURN);
  Type("y");
  EXPECT_EQ(MemoLines(Memo), (std::vector<std::string>{"x", "y"}));
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(IsWindowVisible(Window)) << "neither Enter nor Escape in the box closes the window";
}

// What the error boxes of this thread said, dismissing each as it appears.
struct ErrorBox {
  std::string Title;
  std::string Text;
};
std::vector<ErrorBox> SeenBoxes;

BOOL CALLBACK ReadAndDismissBox(HWND window, LPARAM) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (std::wstring(className) == L"#32770" && IsWindowVisible(window)) {
    SeenBoxes.push_back({WindowText(window), WindowText(GetDlgItem(window, 0xFFFF))});
    SendMessageW(window, WM_COMMAND, IDOK, 0);
  }
  return TRUE;
}

void CALLBACK DismissErrorBoxes(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), ReadAndDismissBox, 0);
}

TEST_F(MainWindowTest, FailedAllocationInAddIsShownOnceAndTheWindowStays) {
  // The error box is modal: a timer, served by its own message loop, reads and dismisses it.
  SeenBoxes.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, DismissErrorBoxes);
  FailNextAllocation();
  Click(Add);
  KillTimer(nullptr, timer);

  ASSERT_EQ(SeenBoxes.size(), 1u);
  EXPECT_EQ(SeenBoxes[0].Title, vcl::Application->Title.Utf8());
  EXPECT_EQ(SeenBoxes[0].Text, "Out of memory");
  EXPECT_EQ(MemoLines(Memo), std::vector<std::string>{""}) << "no line for the failed press";
  EXPECT_EQ(ListHead.Count(), 0);
  EXPECT_TRUE(IsWindowVisible(Window));

  Click(Add);
  EXPECT_EQ(MemoLines(Memo), (std::vector<std::string>{"", "There are 1 items"}));
}

} // namespace
} // namespace xlist_test
