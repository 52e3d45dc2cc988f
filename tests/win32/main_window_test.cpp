// What only the Win32 window has of the main window (its behaviour is the suite's, tests/shell):
// the standard frame, the character sets, and the rich edit control's own format, which
// pasted formatted text does not change.

#include "shared/win32/main_window_fixture.h"
#include "shared/win32/native_window.h"
#include "shell/main_window.h"
#include "vcl/application.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace xlist_test {
namespace {

TEST_F(MainWindowTest, WindowHasTheStandardFrame) {
  const LONG_PTR frame = GetWindowLongPtrW(Window, GWL_STYLE);
  EXPECT_EQ(frame & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW) << "sizeable, system menu, boxes";
}

TEST_F(MainWindowTest, ControlsUseTheStoredCharacterSetsAndTheBoxItsOwnFormat) {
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
    EXPECT_EQ(description.lfCharSet, expected.Charset);
  }
  // The box draws with its own format, which its font set.
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  SendMessageW(Memo, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(std::wstring(format.szFaceName), L"MS Sans Serif");
  EXPECT_EQ(format.bCharSet, ANSI_CHARSET);
  EXPECT_EQ(format.yHeight, StoredControl("Memo1").FontHeight * 1440 / 96)
      << "the stored pixels at 96 dpi, in twips";
}

TEST_F(MainWindowTest, StatusBoxDrawsItsTextInItsOwnBlack) {
  Click(Add);
  UpdateWindow(Memo);
  RECT client;
  GetClientRect(Memo, &client);
  HDC memoDc = GetDC(Memo);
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

  SetFocus(Memo);
  Settle();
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

} // namespace
} // namespace xlist_test
