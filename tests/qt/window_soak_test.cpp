// A long run through the real window: 100,000 mouse clicks at random on Add and Remove, and the
// status box keeps every line the presses appended, in order, with the counts a model predicts.

#include "shared/qt/main_window_fixture.h"

#include <cstdio>
#include <random>

namespace xlist_test {
namespace {

std::string StatusLine(bool added, int count) {
  char line[MessageBufferSize];
  std::snprintf(line, sizeof line, added ? "There are %d items" : "There are now %d items", count);
  return line;
}

TEST_F(MainWindowTest, AHundredThousandClicksKeepEveryLine) {
  constexpr int Clicks = 100'000;
  constexpr int Phase = 5'000;
  std::mt19937 random(20261218); // fixed, so a failure comes back on every run
  QWidget* add = Button("Add");
  QWidget* remove = Button("Remove");

  // Phases lean to Add, then to Remove, so the ring grows to hundreds of nodes and empties again.
  std::vector<std::string> expected{""};
  expected.reserve(Clicks + 1);
  int count = 0;
  for (int i = 0; i < Clicks; ++i) {
    const bool growing = (i / Phase) % 2 == 0;
    const bool pressAdd = std::bernoulli_distribution(growing ? 0.55 : 0.45)(random);
    Click(pressAdd ? add : remove);
    if (pressAdd) {
      ++count;
    } else if (count > 0) {
      --count;
    }
    expected.push_back(StatusLine(pressAdd, count));
    if (i % Phase == Phase - 1) {
      // Now and then the events the clicks queued (painting, layout) run too, as in a real loop.
      QApplication::processEvents();
      ASSERT_EQ(Form1->Memo1->Lines->Count(), i + 2) << "after click " << i + 1;
    }
  }

  EXPECT_EQ(ListHead.Count(), count);
  const std::vector<std::string> kept = Lines();
  ASSERT_EQ(kept.size(), expected.size());
  EXPECT_EQ(kept.back(), expected.back());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    ASSERT_EQ(kept[i], expected[i]) << "line " << i;
  }
  // The box itself shows the same text, each line ended by a break.
  EXPECT_EQ(Memo()->toPlainText().count(u'\n'), Clicks + 1);
}

} // namespace
} // namespace xlist_test
