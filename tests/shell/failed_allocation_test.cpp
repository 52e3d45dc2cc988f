// An Add that runs out of memory, whether its node cannot be allocated or the press has less
// headroom than the memory budget keeps: the real error box appears once, titled with the
// application's title; the box of lines and the ring stay as they were, the window stays and
// later presses work.

#include "main_window_suite.h"
#include "shared/failing_allocator.h"
#include "vcl/backend.h"

namespace xlist_test {
namespace {

class RefusedAdd : public MainWindow {
protected:
  // Two presses of Add, whose lines the refused one must leave as they are.
  void SetUp() override {
    MainWindow::SetUp();
    Window->Click("Add");
    Window->Click("Add");
    LinesBefore = Lines();
  }

  // What the refused Add showed and left behind, and that the next Add works.
  void ExpectRefusedOnce(const std::vector<ShownMessage>& shown) {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, vcl::Application->Title.Utf8());
    EXPECT_FALSE(shown[0].Title.empty());
    EXPECT_EQ(shown[0].Text, "Out of memory");
    EXPECT_TRUE(shown[0].Error) << "shown as an error";
    EXPECT_EQ(Lines(), LinesBefore) << "no line for the failed press";
    EXPECT_EQ(ListHead.Count(), 2);
    EXPECT_TRUE(Window->Shown());

    Window->Click("Add");
    EXPECT_EQ(Lines().back(), "There are 3 items");
  }

  std::vector<std::string> LinesBefore;
};

TEST_F(RefusedAdd, AnAddWhoseAllocationFailsShowsOneMessageAndChangesNothing) {
  // The node is the first thing AddClick allocates, so the failure is armed as the handler
  // starts, inside the real click dispatch.
  const vcl::TNotifyEvent addClick = Form1->Add->OnClick;
  Form1->Add->OnClick = [addClick](vcl::TObject* sender) {
    FailNextAllocation();
    addClick(sender);
  };
  const std::vector<ShownMessage> shown = Window->ClickReadingMessages("Add");
  Form1->Add->OnClick = addClick;

  EXPECT_FALSE(AllocationFailureArmed());
  ExpectRefusedOnce(shown);
}

TEST_F(RefusedAdd, AnAddBelowTheMemoryBudgetShowsOneMessageAndChangesNothing) {
  // Above the floor, so the toolkit has room for the press, and nearer the budget than the
  // floor: the toolkit's own buffers keep room on every system.
  const vcl::backend::MemoryNeeds needs = vcl::backend::PressMemoryNeeds();
  const LimitedClick click =
      Window->ClickWithHeadroom("Add", needs.Budget - (needs.Budget - needs.Floor) / 4);
  if (!click.NotLimited.empty()) {
    GTEST_SKIP() << "skipped: " << click.NotLimited;
  }
  ASSERT_GE(click.Headroom, needs.Floor);
  ASSERT_LT(click.Headroom, needs.Budget);
  ExpectRefusedOnce(click.Shown);
}

} // namespace
} // namespace xlist_test
