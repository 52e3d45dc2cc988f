// Every case of the shared press table (cases/presses.json), pressed by the mouse and again by
// the keyboard: what the box holds afterwards, line for line.

#include "main_window_suite.h"

namespace xlist_test {
namespace {

class PressTable : public MainWindow, public testing::WithParamInterface<PressCase> {
protected:
  static const char* ButtonOf(Press press) { return press == Press::Add ? "Add" : "Remove"; }

  void ExpectTheTablesLines() {
    EXPECT_EQ(Lines(), GetParam().Lines);
    EXPECT_EQ(Window->Text(), TextOf(GetParam().Lines)) << "each line ended by a line break";
  }
};

TEST_P(PressTable, ByMouse) {
  for (Press press : GetParam().Presses) {
    Window->Click(ButtonOf(press));
  }
  ExpectTheTablesLines();
}

// The focus on the button, then Space: the keyboard's way to press it.
TEST_P(PressTable, ByKey) {
  for (Press press : GetParam().Presses) {
    Window->Focus(ButtonOf(press));
    Window->PressKey(Key::Space);
  }
  ExpectTheTablesLines();
}

INSTANTIATE_TEST_SUITE_P(Shared, PressTable, testing::ValuesIn(PressCases()),
                         [](const testing::TestParamInfo<PressCase>& tested) {
                           return tested.param.Name;
                         });

} // namespace
} // namespace xlist_test
