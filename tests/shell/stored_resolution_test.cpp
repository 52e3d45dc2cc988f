// A form description recorded at 120 dpi, shown on a screen of 96 dpi: every position, size and
// font comes out at 96 / 120 of what the description says.

#include "shared/cases.h"
#include "shared/window_driver.h"
#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/form_loader.h"
#include "vcl/published.h"

#include <gtest/gtest.h>

namespace xlist_test {
namespace {

class TForm120 : public vcl::TForm {
public:
  using vcl::TForm::TForm;

  vcl::TButton* Button1 = nullptr;

  static const vcl::TPublishedTable Published;
};

const vcl::TPublishedTable TForm120::Published{
    "TForm120", {vcl::Field("Button1", &TForm120::Button1)}, {}};

constexpr const char* Recorded120 = "object Form120: TForm120\n"
                                    "  Left = 300\n"
                                    "  Top = 250\n"
                                    "  Width = 540\n"
                                    "  Height = 375\n"
                                    "  Font.Height = -15\n"
                                    "  PixelsPerInch = 120\n"
                                    "  object Button1: TButton\n"
                                    "    Left = 70\n"
                                    "    Top = 70\n"
                                    "    Width = 91\n"
                                    "    Height = 41\n"
                                    "    Caption = 'Add'\n"
                                    "  end\n"
                                    "end\n";

TEST(StoredResolution, ADescriptionRecordedAt120IsShownAt96Over120) {
  TForm120 form(nullptr);
  vcl::LoadForm(form, TForm120::Published, Recorded120);
  form.Show();
  const std::unique_ptr<WindowDriver> window = DriveWindow(form);
  ASSERT_NE(window, nullptr);

  // 540 x 375 at 120 dpi is 432 x 300 at 96; where the window system draws no frame, the
  // classic one is taken off.
  if (const std::optional<Bounds> frame = window->Frame()) {
    EXPECT_EQ(*frame, (Bounds{240, 200, 432, 300}));
  } else {
    const int side = Stored().ClassicFrameSide;
    const int top = Stored().ClassicFrameTop;
    EXPECT_EQ(window->ClientArea(),
              (Bounds{240 + side, 200 + top, 432 - 2 * side, 300 - top - side}));
  }
  EXPECT_EQ(window->ControlBounds("Button1"), (Bounds{56, 56, 73, 33})); // 72.8 x 32.8, rounded
  EXPECT_EQ(window->FontOf("Button1").Height, 12);
}

} // namespace
} // namespace xlist_test
