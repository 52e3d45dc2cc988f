// An Add whose node cannot be allocated: the real error box appears once, the box of lines and
// the ring stay as they were, the window stays and later presses work.

#include "shared/failing_allocator.h"
#include "shared/qt/main_window_fixture.h"

#include <QtCore/QTimer>
#include <QtWidgets/QMessageBox>

namespace xlist_test {
namespace {

struct ShownMessage {
  QString Title;
  QString Text;
  QMessageBox::Icon Icon;
};

TEST_F(MainWindowTest, AddWhoseAllocationFailsShowsOneMessageAndChangesNothing) {
  Click(Button("Add"));
  Click(Button("Add"));
  const std::vector<std::string> linesBefore = Lines();

  // The node is the first thing AddClick allocates, so the failure is armed as the handler
  // starts, inside the real click dispatch.
  const vcl::TNotifyEvent addClick = Form1->Add->OnClick;
  Form1->Add->OnClick = [addClick](vcl::TObject* sender) {
    FailNextAllocation();
    addClick(sender);
  };

  // The error box is modal: a timer running in its loop records it and closes it with Enter.
  std::vector<ShownMessage> shown;
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&shown] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown.push_back({box->windowTitle(), box->text(), box->icon()});
      QTest::keyClick(box, Qt::Key_Return);
    }
  });
  closer.start();
  Click(Button("Add"));
  closer.stop();

  EXPECT_FALSE(AllocationFailureArmed());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Title.toStdString(), vcl::Application->Title.Utf8());
  EXPECT_FALSE(shown[0].Title.isEmpty());
  EXPECT_EQ(shown[0].Text, "Out of memory");
  EXPECT_EQ(shown[0].Icon, QMessageBox::Critical);
  EXPECT_EQ(Lines(), linesBefore);
  EXPECT_EQ(ListHead.Count(), 2);
  EXPECT_TRUE(Window->isVisible());

  Form1->Add->OnClick = addClick;
  Click(Button("Add"));
  EXPECT_EQ(Lines().back(), "There are 3 items");
}

} // namespace
} // namespace xlist_test
