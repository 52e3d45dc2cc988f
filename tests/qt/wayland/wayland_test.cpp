// The main window in a Wayland session: it opens as a Wayland window at its stored size, presses
// on its buttons append the right lines, and closing it ends the run with exit status 0. The
// compositor gives no input device, so the presses are mouse events delivered to the window.
// Wayland lets no client place its own window: Left and Top are not checked here.

#include "item_store/item_commands.h"
#include "shared/qt/main_window_fixture.h"
#include "vcl/winmain.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>

namespace xlist_test {
namespace {

// The window is never active here (no seat, so no keyboard focus): waiting for it to be shown
// on the compositor's output is what there is to wait for.
class WaylandWindowTest : public MainWindowTest {
protected:
  bool WindowReady() override { return QTest::qWaitForWindowExposed(Window); }
};

TEST_F(WaylandWindowTest, OpensAsAWaylandWindowOfTheStoredSize) {
  EXPECT_EQ(QGuiApplication::platformName(), "wayland");
  EXPECT_EQ(Window->windowTitle(), "Form1");
  EXPECT_EQ(Window->frameGeometry().size(), StoredRect(StoredWindow()).size());
  EXPECT_EQ(Button("Add")->geometry(), StoredRect(StoredControl("Add")));
  EXPECT_EQ(Memo()->geometry(), StoredRect(StoredControl("Memo1")));
}

class WaylandPressTest : public WaylandWindowTest, public testing::WithParamInterface<PressCase> {};

TEST_P(WaylandPressTest, AppendsOneLinePerPress) {
  for (const Press press : GetParam().Presses) {
    Click(Button(press == Press::Add ? "Add" : "Remove"));
  }
  EXPECT_EQ(Lines(), GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaylandPressTest, testing::ValuesIn(PressCases()),
                         [](const testing::TestParamInfo<PressCase>& test) {
                           return std::string(test.param.Name);
                         });

// The program's own WinMain: the window comes up, a press appends its line, and a close
// request from the window system ends the run with 0.
TEST(WaylandRun, ClosingTheWindowEndsTheRunWithZero) {
  while (ListHead.Count() > 0) {
    RemoveCommand();
  }
  bool exposed = false;
  std::vector<std::string> lines;
  QTimer::singleShot(0, [&] {
    QWidget* window = FindFormWindow();
    exposed = window && QTest::qWaitForWindowExposed(window);
    if (exposed) {
      auto* add = window->findChild<QWidget*>("Add");
      QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        add->mapTo(window, add->rect().center()));
      for (int i = 0; i < Form1->Memo1->Lines->Count(); ++i) {
        lines.push_back(Form1->Memo1->Lines->Get(i).Utf8());
      }
      window->windowHandle()->close();
    }
  });
  // A run that the close did not end fails below rather than hanging.
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [] { vcl::Application->Terminate(); });
  deadline.start(10000);
  const int status = WinMain(nullptr, nullptr, nullptr, 1);
  const bool endedByClose = deadline.isActive();
  deadline.stop();

  EXPECT_TRUE(exposed) << "the window never showed";
  EXPECT_EQ(lines, (std::vector<std::string>{"", "There are 1 items"}));
  EXPECT_TRUE(endedByClose) << "the run went on after the window was closed";
  EXPECT_EQ(status, 0);
  delete Form1;
  Form1 = nullptr;
}

} // namespace
} // namespace xlist_test
