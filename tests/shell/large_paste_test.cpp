// Pastes larger than some boxes can hold (cases/large_pastes.json): the box takes all of the
// paste or, with one message, none of it, and the program goes on.

#include "main_window_suite.h"

#include <algorithm>

namespace xlist_test {
namespace {

class LargePaste : public MainWindow, public testing::WithParamInterface<LargePasteCase> {};

// Compared by size first: a failure prints no megabytes.
::testing::AssertionResult SameText(const std::string& got, const std::string& want) {
  if (got.size() != want.size()) {
    return ::testing::AssertionFailure()
           << "the box holds " << got.size() << " bytes, not " << want.size();
  }
  const auto differ = std::mismatch(got.begin(), got.end(), want.begin());
  if (differ.first != got.end()) {
    return ::testing::AssertionFailure()
           << "the box's text differs at byte " << (differ.first - got.begin());
  }
  return ::testing::AssertionSuccess();
}

TEST_P(LargePaste, GoesInWholeOrIsRefusedWithOneMessage) {
  Window->Click("Add");
  CaretToTheEnd();
  const std::string before = TextOf({"", "There are 1 items"});
  const std::string pasted = LargePasteText(GetParam(), Window->LineBreak());

  const std::vector<ShownMessage> shown = Window->PasteReadingMessages(pasted);
  const std::string after = Window->Text();
  if (shown.empty()) {
    EXPECT_TRUE(SameText(after, before + pasted));
  } else {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].Error);
    EXPECT_TRUE(shown[0].Text == "Out of memory" ||
                shown[0].Text.find("too large to paste") != std::string::npos)
        << shown[0].Text;
    EXPECT_TRUE(SameText(after, before));
  }

  Window->Click("Add");
  Window->Click("Remove");
  EXPECT_TRUE(
      SameText(Window->Text(), after + TextOf({"There are 2 items", "There are now 1 items"})));
}

INSTANTIATE_TEST_SUITE_P(Shared, LargePaste, testing::ValuesIn(LargePasteCases()),
                         [](const testing::TestParamInfo<LargePasteCase>& row) {
                           return row.param.Name;
                         });

} // namespace
} // namespace xlist_test
