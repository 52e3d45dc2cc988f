// The keyboard: Tab and Shift+Tab follow the stored order, also out of the box; Space and Enter
// press the focused button; Enter breaks a line in the box; text typed in any script stays
// where it was typed and the next press goes after it.

#include "main_window_suite.h"

namespace xlist_test {
namespace {

TEST_F(MainWindow, TabAndShiftTabFollowTheStoredOrderAlsoOutOfTheBox) {
  const std::vector<std::string>& order = Stored().TabOrder;
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(Window->Focused(), order.front()) << "the first control in tab order has the focus";
  const std::size_t count = order.size();
  for (std::size_t step = 1; step <= count; ++step) {
    Window->PressKey(Key::Tab);
    ASSERT_EQ(Window->Focused(), order[step % count]) << "after Tab " << step;
    EXPECT_EQ(Window->SelectedText(), "") << "tabbing in selects nothing";
  }
  for (std::size_t step = 1; step <= count; ++step) {
    Window->PressKey(Key::ShiftTab);
    ASSERT_EQ(Window->Focused(), order[(count - step) % count]) << "after Shift+Tab " << step;
    EXPECT_EQ(Window->SelectedText(), "") << "tabbing in selects nothing";
  }
  EXPECT_EQ(Lines(), std::vector<std::string>{""}) << "the box takes no tabs";
}

TEST_F(MainWindow, SpaceAndEnterPressTheFocusedButton) {
  // Space presses the focused button, Enter too, and the Enter of the number pad. (The focus is
  // put on each button directly: Tab has its own case.)
  Window->Focus("Add");
  Window->PressKey(Key::Space);
  Window->PressKey(Key::Enter);
  Window->Focus("Remove");
  Window->PressKey(Key::Space);
  Window->PressKey(Key::NumpadEnter);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "There are 1 items", "There are 2 items",
                                               "There are now 1 items", "There are now 0 items"}));
  EXPECT_EQ(Window->Focused(), "Remove");
}

TEST_F(MainWindow, EnterInTheBoxBreaksALineAndEscapeKeepsTheWindow) {
  Window->Focus("Memo1");
  ASSERT_EQ(Window->Focused(), "Memo1");
  Window->PressKey(Key::CtrlHome);
  Window->Type("x");
  Window->PressKey(Key::Enter);
  Window->Type("y");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"x", "y"}));
  Window->PressKey(Key::Escape);
  EXPECT_TRUE(Window->Shown()) << "neither Enter nor Escape in the box closes the window";
}

class TypedText : public MainWindow, public testing::WithParamInterface<std::string> {};

TEST_P(TypedText, StaysAndTheNextLineGoesAfterIt) {
  CaretToTheEnd();
  Window->Type(GetParam());
  Window->Click("Add");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", GetParam(), "There are 1 items"}));
}

INSTANTIATE_TEST_SUITE_P(Shared, TypedText, testing::ValuesIn(TypedTexts()));

TEST_F(MainWindow, LinesTypedBetweenPressesStayInTheirOrder) {
  Window->Click("Add");
  CaretToTheEnd();
  Window->Type("Grüße, мир");
  Window->PressKey(Key::Enter);
  Window->Type("日本 ☺");
  Window->PressKey(Key::Enter);
  Window->Type("😀 שלום");
  Window->Click("Add");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "There are 1 items", "Grüße, мир", "日本 ☺",
                                               "😀 שלום", "There are 2 items"}));
}

} // namespace
} // namespace xlist_test
