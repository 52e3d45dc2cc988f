// An Add whose node cannot be allocated: the real error box appears once, titled with the
// application's title; the box of lines and the ring stay as they were, the window stays and
// later presses work.

#include "main_window_suite.h"
#include "shared/failing_allocator.h"

namespace xlist_test {
namespace {

TEST_F(MainWindow, AnAddWhoseAllocationFailsShowsOneMessageAndChangesNothing) {
  Window->Click("Add");
  Window->Click("Add");
  const std::vector<std::string> linesBefore = Lines();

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
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Title, vcl::Application->Title.Utf8());
  EXPECT_FALSE(shown[0].Title.empty());
  EXPECT_EQ(shown[0].Text, "Out of memory");
  EXPECT_TRUE(shown[0].Error) << "shown as an error";
  EXPECT_EQ(Lines(), linesBefore) << "no line for the failed press";
  EXPECT_EQ(ListHead.Count(), 2);
  EXPECT_TRUE(Window->Shown());

  Window->Click("Add");
  EXPECT_EQ(Lines().back(), "There are 3 items");
}

} // namespace
} // namespace xlist_test
