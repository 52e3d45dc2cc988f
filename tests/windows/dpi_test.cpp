// The main window on a screen of 144 dpi (this test runs in a Wine prefix set to it): the stored
// 96-dpi layout and fonts scale by 1.5.

#include "shell/main_window.h"
#include "vcl/application.h"
#include "window_driver.h"

#include <gtest/gtest.h>

namespace xlist_test {
namespace {

TEST(DpiTest, LayoutAndFontsScaleFrom96Dpi) {
  ASSERT_TRUE(SetProcessDPIAware()); // as the program's manifest declares it
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  ASSERT_EQ(dpi, 144) << "the test prefix is set to 144 dpi";

  vcl::Application->Initialize();
  vcl::Application->CreateForm(&Form1);
  Form1->Show();
  Settle();
  HWND window = FindFormWindow();
  HWND add = FindControl(window, L"Button", L"Add");
  HWND memo = FindControl(window, L"Edit");
  ASSERT_TRUE(window && add && memo);

  struct Expected {
    HWND Window;
    RECT Place;
  };
  // 96-dpi values times 1.5, halves rounded up.
  for (const Expected& expected : {Expected{window, {387, 303, 387 + 653, 303 + 450}},
                                   Expected{add, {84, 84, 84 + 110, 84 + 50}},
                                   Expected{memo, {312, 48, 312 + 302, 48 + 290}}}) {
    const RECT place = PlaceOf(expected.Window);
    EXPECT_EQ(place.left, expected.Place.left);
    EXPECT_EQ(place.top, expected.Place.top);
    EXPECT_EQ(place.right, expected.Place.right);
    EXPECT_EQ(place.bottom, expected.Place.bottom);
  }
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(memo, WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -29); // -19 * 1.5, rounded away from zero
  delete Form1;
  Form1 = nullptr;
}

} // namespace
} // namespace xlist_test
