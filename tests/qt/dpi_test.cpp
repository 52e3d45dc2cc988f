// The main window on a high-resolution screen: the layout is stored in 96-dpi units and every
// position, size and font comes out scaled by the screen's factor, in device pixels, as
// painted. Run with QT_SCALE_FACTOR set (1.5 for a 144-dpi screen, 2 for 192 dpi).

#include "shared/qt/main_window_fixture.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <cmath>
#include <optional>

namespace xlist_test {
namespace {

// The screen's factor this run is meant to have, from QT_SCALE_FACTOR.
double IntendedScale() {
  bool ok = false;
  const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok ? scale : 0.0;
}

QRectF Scaled(const QRect& rect, double scale) {
  return QRectF(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
}

// The smallest rectangle holding every pixel of the image that passes the test, if any.
template <typename Test>
std::optional<QRect> BoundsOf(const QImage& image, Test test) {
  std::optional<QRect> bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (test(image.pixelColor(x, y))) {
        bounds = bounds ? bounds->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
      }
    }
  }
  return bounds;
}

// Painted edges land on whole device pixels: a fractional edge may round either way.
void ExpectNear(const QRect& painted, const QRectF& expected) {
  EXPECT_NEAR(painted.left(), expected.left(), 1.0);
  EXPECT_NEAR(painted.top(), expected.top(), 1.0);
  EXPECT_NEAR(painted.width(), expected.width(), 1.0);
  EXPECT_NEAR(painted.height(), expected.height(), 1.0);
}

class HighDpiTest : public MainWindowTest {
protected:
  void SetUp() override {
    Scale = IntendedScale();
    ASSERT_GT(Scale, 1.0) << "run with QT_SCALE_FACTOR set to the screen's factor";
    MainWindowTest::SetUp();
  }

  double Scale = 0.0;
};

TEST_F(HighDpiTest, WindowIsOnAScreenOfTheIntendedFactor) {
  EXPECT_DOUBLE_EQ(Window->devicePixelRatioF(), Scale);
}

TEST_F(HighDpiTest, OuterBoundsAndClientAreaScale) {
  const double ratio = Window->devicePixelRatioF();
  EXPECT_EQ(Scaled(Window->frameGeometry(), ratio), Scaled(StoredRect(StoredWindow()), Scale));
  // What is painted of the window: its client area in device pixels.
  const QImage picture = Window->grab().toImage();
  EXPECT_NEAR(picture.width(), Window->width() * Scale, 1.0);
  EXPECT_NEAR(picture.height(), Window->height() * Scale, 1.0);
}

TEST_F(HighDpiTest, EveryControlsBoundsAndFontScale) {
  for (const StoredLayout& stored : StoredControls()) {
    SCOPED_TRACE(stored.Name);
    auto* widget = Window->findChild<QWidget*>(QString::fromStdString(stored.Name));
    ASSERT_NE(widget, nullptr);
    const double ratio = widget->devicePixelRatioF();
    EXPECT_EQ(Scaled(widget->geometry(), ratio), Scaled(StoredRect(stored), Scale));
    EXPECT_DOUBLE_EQ(widget->font().pixelSize() * ratio, stored.FontHeight * Scale);
  }
}

TEST_F(HighDpiTest, StatusBoxAndItsTextArePaintedAtTheScale) {
  Click(Button("Add"));
  ASSERT_EQ(Lines().back(), "There are 1 items");
  QPlainTextEdit* memo = Memo();
  const QImage picture = Window->grab().toImage();

  // The fuchsia inside the box's frame.
  const std::optional<QRect> box =
      BoundsOf(picture, [](const QColor& c) { return c == QColor(255, 0, 255); });
  ASSERT_TRUE(box.has_value()) << "no fuchsia painted";
  const int frame = memo->frameWidth();
  ExpectNear(*box, Scaled(memo->geometry().adjusted(frame, frame, -frame, -frame), Scale));

  // The status line's ink, as tall as the stored 19-pixel font's glyphs times the factor.
  const QImage inside = picture.copy(*box);
  const std::optional<QRect> ink =
      BoundsOf(inside, [](const QColor& c) { return c.red() < 128 && c.blue() < 128; });
  ASSERT_TRUE(ink.has_value()) << "no text painted in the box";
  QFont stored = memo->font();
  stored.setPixelSize(19);
  const double glyphHeight = QFontMetricsF(stored).tightBoundingRect("There are 1 items").height();
  EXPECT_NEAR(ink->height(), glyphHeight * Scale, 2.0);
}

TEST_F(HighDpiTest, TabOrderHoldsAtTheScale) {
  for (const char* next : {"Remove", "Memo1", "Add"}) {
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), next);
  }
}

} // namespace
} // namespace xlist_test
