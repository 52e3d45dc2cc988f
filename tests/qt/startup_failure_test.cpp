// WinMain, in process, with resources it cannot start from (this program embeds a damaged or
// no TFORM1, or a damaged or no MAINICON): the error is shown once in the real box, no form is
// left half-built, the loop never runs and the exit status is 1.

#include "shell/main_window.h"
#include "vcl/application.h"
#include "vcl/backend.h"
#include "vcl/winmain.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <gtest/gtest.h>

namespace {

TEST(StartupFailure, IsShownOnceAndTheLoopNeverRuns) {
  std::vector<QString> shown;
  bool loopRan = false;
  QTimer watcher;
  watcher.setInterval(10);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      EXPECT_EQ(box->windowTitle().toStdString(), vcl::Application->Title.Utf8());
      EXPECT_EQ(box->icon(), QMessageBox::Critical);
      shown.push_back(box->text());
      QTest::keyClick(box, Qt::Key_Return);
    } else if (vcl::Application->MainForm()) {
      loopRan = true; // end the run, so the test fails rather than hangs
      vcl::Application->Terminate();
    }
  });
  watcher.start();
  const int status = WinMain(nullptr, nullptr, nullptr, 1);
  watcher.stop();

  EXPECT_EQ(status, 1);
  EXPECT_FALSE(loopRan);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].contains(QString::fromUtf8(XLIST_EXPECTED_MESSAGE)))
      << shown[0].toStdString();
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(vcl::Application->ComponentCount(), 0) << "a half-built form was left behind";
}

} // namespace

// Only the toolkit is started first, for the watcher's timer; WinMain does all the rest.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  vcl::backend::Initialize();
  const int status = RUN_ALL_TESTS();
  vcl::backend::Shutdown(status);
  return status;
}
