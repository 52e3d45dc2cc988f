// The main window on the real Win32 controls on a high-resolution screen: the layout is stored
// in 96-dpi units, and every position, size and font comes out scaled to the screen. Each run
// is in a Wine prefix whose screen resolution is set to XLIST_SCREEN_DPI (144 or 192).

#include "program_process.h"
#include "shared/win32/main_window_fixture.h"
#include "shared/win32/window_driver.h"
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
  struct Stored {
    const wchar_t* Class;
    const wchar_t* Caption;
    int Left, Top, Width, Height;
  };
  const Stored controls[] = {
      {nullptr, nullptr, 258, 202, 435, 300},
      {L"Button", L"Add", 56, 56, 73, 33},
      {L"Button", L"Remove", 56, 136, 73, 33},
      {MemoClass, nullptr, 208, 32, 201, 193},
  };
  for (const Stored& stored : controls) {
    SCOPED_TRACE(stored.Class ? Narrow(stored.Class) : "the window");
    HWND window = stored.Class ? FindControl(Window, stored.Class, stored.Caption) : Window;
    ASSERT_NE(window, nullptr);
    const RECT place = PlaceOf(window);
    EXPECT_EQ(place.left, Scaled(stored.Left));
    EXPECT_EQ(place.top, Scaled(stored.Top));
    EXPECT_EQ(place.right - place.left, Scaled(stored.Width));
    EXPECT_EQ(place.bottom - place.top, Scaled(stored.Height));
  }
}

TEST_F(HighDpiTest, FontsScale) {
  struct Stored {
    const wchar_t* Class;
    const wchar_t* Caption;
    int Height; // character height without internal leading, at 96 dpi
  };
  const Stored controls[] = {
      {L"Button", L"Add", 11},
      {L"Button", L"Remove", 11},
      {MemoClass, nullptr, 19},
  };
  for (const Stored& stored : controls) {
    SCOPED_TRACE(Narrow(stored.Class));
    HWND control = FindControl(Window, stored.Class, stored.Caption);
    ASSERT_NE(control, nullptr);
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW description{};
    ASSERT_NE(GetObjectW(font, sizeof description, &description), 0);
    EXPECT_EQ(description.lfHeight, -Scaled(stored.Height));

    // The font as the control draws with it.
    HDC dc = GetDC(control);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    // The font engine rounds ascent, descent and leading each on its own: one pixel either way.
    EXPECT_NEAR(metrics.tmHeight - metrics.tmInternalLeading, Scaled(stored.Height), 1);
  }
  // The box draws with its own format, in twips, which its font set.
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  SendMessageW(FindControl(Window, MemoClass), EM_GETCHARFORMAT, SCF_DEFAULT,
               reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(MulDiv(format.yHeight, IntendedDpi(), 1440), Scaled(19));
}

// The shipped program declares itself aware of the screen's resolution: without that, Windows
// would show it at 96 dpi, stretched as a picture.
TEST(HighDpiProgram, OpensAtTheScaledBounds) {
  ASSERT_GT(IntendedDpi(), 96) << "run with XLIST_SCREEN_DPI set to the screen's resolution";
  ProgramProcess program(XLIST_PROGRAM);
  HWND window = program.WaitForMainWindow();
  ASSERT_NE(window, nullptr) << "the program's window did not come up";
  const RECT place = PlaceOf(window);
  EXPECT_EQ(place.left, Scaled(258));
  EXPECT_EQ(place.top, Scaled(202));
  EXPECT_EQ(place.right - place.left, Scaled(435));
  EXPECT_EQ(place.bottom - place.top, Scaled(300));
}

} // namespace
} // namespace xlist_test
