// The main window on the real Win32 controls on a high-resolution screen: the layout is stored
// in 96-dpi units, and every position, size and font comes out scaled to the screen. Each run
// is in a Wine prefix whose screen resolution is set to XLIST_SCREEN_DPI (144 or 192).

#include "program_process.h"
#include "shared/win32/main_window_fixture.h"
#include "shared/win32/native_window.h"
#include "shell/main_window.h"
#include "vcl/application.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace xlist_test {
namespace {

// The resolution this run's screen is meant to have; 0 when the run does not say.
int IntendedDpi() {
  const char* dpi = std::getenv("XLIST_SCREEN_DPI");
  return dpi ? std::atoi(dpi) : 0;
}

int Scaled(int value) {
  return MulDiv(value, IntendedDpi(), 96);
}

// The main window as the other window tests have it, on a screen of the intended resolution.
class HighDpiTest : public MainWindowTest {
protected:
  void SetUp() override {
    ASSERT_GT(IntendedDpi(), 96) << "run with XLIST_SCREEN_DPI set to the screen's resolution";
    MainWindowTest::SetUp();
  }
};

TEST_F(HighDpiTest, ScreenIsAtTheIntendedResolution) {
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), IntendedDpi());
  ReleaseDC(nullptr, screen);
}

TEST_F(HighDpiTest, WindowAndControlsScale) {
  struct Expected {
    HWND Window;
    const StoredLayout& Stored;
  };
  for (const auto& [window, stored] :
       {Expected{Window, StoredWindow()}, Expected{Add, StoredControl("Add")},
        Expected{Remove, StoredControl("Remove")}, Expected{Memo, StoredControl("Memo1")}}) {
    SCOPED_TRACE(stored.Name);
    const RECT place = PlaceOf(window);
    EXPECT_EQ(place.left, Scaled(stored.Left));
    EXPECT_EQ(place.top, Scaled(stored.Top));
    EXPECT_EQ(place.right - place.left, Scaled(stored.Width));
    EXPECT_EQ(place.bottom - place.top, Scaled(stored.Height));
  }
}

TEST_F(HighDpiTest, FontsScale) {
  struct Expected {
    HWND Control;
    const StoredLayout& Stored;
  };
  for (const auto& [control, stored] :
       {Expected{Add, StoredControl("Add")}, Expected{Remove, StoredControl("Remove")},
        Expected{Memo, StoredControl("Memo1")}}) {
    SCOPED_TRACE(stored.Name);
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW description{};
    ASSERT_NE(GetObjectW(font, sizeof description, &description), 0);
    EXPECT_EQ(description.lfHeight, -Scaled(stored.FontHeight));

    // The font as the control draws with it.
    HDC dc = GetDC(control);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    // The font engine rounds ascent, descent and leading each on its own: one pixel either way.
    EXPECT_NEAR(metrics.tmHeight - metrics.tmInternalLeading, Scaled(stored.FontHeight), 1);
  }
  // The box draws with its own format, in twips, which its font set.
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  SendMessageW(Memo, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(MulDiv(format.yHeight, IntendedDpi(), 1440), Scaled(StoredControl("Memo1").FontHeight));
}

// The shipped program declares itself aware of the screen's resolution: without that, Windows
// would show it at 96 dpi, stretched as a picture.
TEST(HighDpiProgram, OpensAtTheScaledBounds) {
  ASSERT_GT(IntendedDpi(), 96) << "run with XLIST_SCREEN_DPI set to the screen's resolution";
  ProgramProcess program(XLIST_PROGRAM);
  HWND window = program.WaitForMainWindow();
  ASSERT_NE(window, nullptr) << "the program's window did not come up";
  const RECT place = PlaceOf(window);
  EXPECT_EQ(place.left, Scaled(StoredWindow().Left));
  EXPECT_EQ(place.top, Scaled(StoredWindow().Top));
  EXPECT_EQ(place.right - place.left, Scaled(StoredWindow().Width));
  EXPECT_EQ(place.bottom - place.top, Scaled(StoredWindow().Height));
}

} // namespace
} // namespace xlist_test
