// The real window under a hard address-space limit, pressed until an allocation fails: the
// message is shown once, the window stays, the ring and the box are intact, and once memory is
// back the next Remove works.

#include "shared/qt/address_space_limit.h"
#include "shared/qt/main_window_fixture.h"
#include "shared/ring_shape.h"
#include "vcl/backend.h"

#include <QtCore/QTimer>
#include <QtWidgets/QMessageBox>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace xlist_test {
namespace {

// Standard error goes to a file while it lives, so a message that could not be shown in a box
// and went there instead can be read back.
class StandardErrorCapture {
public:
  StandardErrorCapture() {
    std::fflush(stderr);
    Saved_ = dup(STDERR_FILENO);
    File_ = std::tmpfile();
    dup2(fileno(File_), STDERR_FILENO);
  }
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;
  ~StandardErrorCapture() {
    Restore();
    std::fclose(File_);
  }

  // Cheap while nothing was written, as under the limit it must be.
  bool Contains(const std::string& part) {
    if (lseek(fileno(File_), 0, SEEK_END) == 0) {
      return false;
    }
    return Read().find(part) != std::string::npos;
  }

  std::string Text() {
    Restore();
    return Read();
  }

private:
  std::string Read() {
    std::fflush(stderr);
    std::string text;
    std::rewind(File_);
    for (int c = std::fgetc(File_); c != EOF; c = std::fgetc(File_)) {
      text += static_cast<char>(c);
    }
    return text;
  }

  void Restore() {
    if (Saved_ >= 0) {
      std::fflush(stderr);
      dup2(Saved_, STDERR_FILENO);
      close(Saved_);
      Saved_ = -1;
    }
  }

  int Saved_ = -1;
  std::FILE* File_ = nullptr;
};

// Notes each error box as it appears and closes it with Enter, from a timer that runs in the
// box's own modal loop. Everything it needs is allocated before memory runs short.
class ErrorBoxWatch {
public:
  ErrorBoxWatch() {
    Title_.reserve(256);
    Text_.reserve(256);
    Timer_.setInterval(10);
    QObject::connect(&Timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ++Shown;
        Title_ = box->windowTitle();
        Text_ = box->text();
        QTest::keyClick(box, Qt::Key_Return);
      }
    });
    Timer_.start();
  }

  int Shown = 0;
  std::string Title() const { return Title_.toStdString(); }
  std::string Text() const { return Text_.toStdString(); }

private:
  QString Title_;
  QString Text_;
  QTimer Timer_;
};

class LowMemoryTest : public MainWindowTest {
protected:
  // Presses Add under an address-space limit until an allocation fails and its message is
  // shown, in a box or on standard error; yields the number of presses.
  int PressAddUntilMemoryRunsOut(ErrorBoxWatch& boxes, std::string& errorOutput) {
    constexpr int MostPresses = 1'000'000;
    // Some thousand presses before the headroom is below the budget.
    const rlim_t Headroom = vcl::backend::PressMemoryNeeds().Budget + (4 << 20);
    QWidget* add = Button("Add");
    const int shownBefore = boxes.Shown;
    int presses = 0;
    StandardErrorCapture capture;
    {
      const AddressSpaceLimit limit(Headroom);
      EXPECT_EQ(limit.Failure(), "");
      while (presses < MostPresses && boxes.Shown == shownBefore &&
             !capture.Contains("Out of memory")) {
        Click(add);
        ++presses;
      }
    }
    errorOutput = capture.Text();
    return presses;
  }

  // The box holds the stored empty line, then the Add lines with the counts 1 .. last, each
  // whole and ended by a line break.
  static void ExpectAddLinesUpTo(int last) {
    std::string expected = "\n";
    for (int i = 1; i <= last; ++i) {
      expected += "There are " + std::to_string(i) + " items\n";
    }
    EXPECT_EQ(Form1->Memo1->Lines->Text().Utf8(), expected);
  }
};

TEST_F(LowMemoryTest, AddsUntilMemoryRunsOutEndInOneMessageAndTheWindowGoesOn) {
  ErrorBoxWatch boxes;
  std::string errorOutput;
  const int presses = PressAddUntilMemoryRunsOut(boxes, errorOutput);

  // The failure was shown once, in the error box with the program's title.
  ASSERT_EQ(boxes.Shown, 1) << "presses: " << presses << ", standard error: " << errorOutput;
  EXPECT_EQ(errorOutput.find("Out of memory"), std::string::npos) << errorOutput;
  EXPECT_EQ(boxes.Title(), vcl::Application->Title.Utf8());
  EXPECT_EQ(boxes.Text(), "Out of memory");
  EXPECT_TRUE(Window->isVisible());

  // The press that was refused failed at its node: it left the ring and the box as they were,
  // and every earlier one added its node and its whole line.
  EXPECT_TRUE(RingIs(ListHead, NodesByNext(ListHead, static_cast<std::size_t>(ListHead.Count()))));
  const int shownCount = presses - 1;
  EXPECT_EQ(ListHead.Count(), shownCount);
  ExpectAddLinesUpTo(shownCount);

  // With memory back, Remove works and says how many are left.
  const int left = ListHead.Count() - 1;
  Click(Button("Remove"));
  EXPECT_EQ(ListHead.Count(), left);
  EXPECT_EQ(Lines().back(), "There are now " + std::to_string(left) + " items");
}

TEST_F(LowMemoryTest, MemoryRunningOutASecondTimeIsShownAgain) {
  ErrorBoxWatch boxes;
  std::string errorOutput;
  PressAddUntilMemoryRunsOut(boxes, errorOutput);
  ASSERT_EQ(boxes.Shown, 1) << errorOutput;
  Click(Button("Remove"));

  // The reserve the first box used is set aside again, so the second box can be made too.
  PressAddUntilMemoryRunsOut(boxes, errorOutput);
  EXPECT_EQ(boxes.Shown, 2) << errorOutput;
  EXPECT_TRUE(Window->isVisible());
  EXPECT_TRUE(RingIs(ListHead, NodesByNext(ListHead, static_cast<std::size_t>(ListHead.Count()))));
  // Whichever allocation failed this time, every line in the box is whole.
  const std::string text = Form1->Memo1->Lines->Text().Utf8();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  const std::vector<std::string> lines = Lines();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    ASSERT_TRUE(lines[i].starts_with("There are ") && lines[i].ends_with(" items"))
        << "line " << i << ": " << lines[i];
  }
}

} // namespace
} // namespace xlist_test
