// A form description recorded at 120 dpi, shown on the real Qt window at 96 dpi: every
// position, size and font comes out at 96 / 120 of what the description says.

#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/form_loader.h"
#include "vcl/published.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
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
  QWidget* window = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    window = widget->objectName() == "Form120" ? widget : window;
  }
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

  // 540 x 375 at 120 dpi is 432 x 300 at 96; with no frame drawn here, the classic one is
  // taken off (4 px sides and bottom, 23 px top).
  if (window->frameGeometry() != window->geometry()) {
    EXPECT_EQ(window->frameGeometry(), QRect(240, 200, 432, 300));
  } else {
    EXPECT_EQ(window->geometry(), QRect(244, 223, 424, 273));
  }
  auto* button = window->findChild<QPushButton*>("Button1");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->geometry(), QRect(56, 56, 73, 33)); // 72.8 x 32.8, rounded
  EXPECT_EQ(button->font().pixelSize(), 12);
}

} // namespace
} // namespace xlist_test
