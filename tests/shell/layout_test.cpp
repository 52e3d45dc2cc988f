// The main window as its description stores it (cases/layout.json): its title and outer
// bounds, each control's bounds, caption and font, the status box's colours, and the box as it
// starts.

#include "main_window_suite.h"

namespace xlist_test {
namespace {

// The client area where the window system draws no frame: the classic frame taken off.
Bounds ClassicClientArea(const StoredLayout& window) {
  const int side = Stored().ClassicFrameSide;
  const int top = Stored().ClassicFrameTop;
  return {window.Left + side, window.Top + top, window.Width - 2 * side,
          window.Height - top - side};
}

TEST_F(MainWindow, HasTheStoredTitleAndOuterBounds) {
  EXPECT_TRUE(Window->Shown());
  EXPECT_EQ(Window->Caption("Form1"), StoredWindow().Caption);
  if (const std::optional<Bounds> frame = Window->Frame()) {
    // The window system draws a frame: the stored bounds are the frame's.
    EXPECT_EQ(*frame, BoundsOf(StoredWindow()));
  } else {
    // No frame: the client area sits where the classic frame would leave it.
    EXPECT_EQ(Window->ClientArea(), ClassicClientArea(StoredWindow())); // 427 x 273 at 262, 225
  }
}

TEST_F(MainWindow, ControlsHaveTheStoredBoundsCaptionsAndFonts) {
  for (const StoredLayout& stored : StoredControls()) {
    SCOPED_TRACE(stored.Name);
    EXPECT_EQ(Window->ControlBounds(stored.Name), BoundsOf(stored));
    if (!stored.Caption.empty()) {
      EXPECT_EQ(Window->Caption(stored.Name), stored.Caption);
    }
    const UsedFont font = Window->FontOf(stored.Name);
    EXPECT_EQ(font.Family, Stored().FontFamily);
    EXPECT_EQ(font.Height, stored.FontHeight);
    EXPECT_FALSE(font.Bold || font.Italic || font.Underline);
  }
}

TEST_F(MainWindow, StatusBoxIsPaintedInItsColours) {
  Window->Click("Add"); // a line of text in the box
  EXPECT_EQ(Window->TextColour("Memo1"), Stored().TextColour);
  // Painted inside the box, near its corners and its middle, away from the text.
  const Bounds box = Window->ControlBounds("Memo1");
  for (const auto& [x, y] : {std::pair{8, box.Height - 8}, std::pair{box.Width - 8, box.Height - 8},
                             std::pair{box.Width / 2, box.Height - 8}}) {
    SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
    EXPECT_EQ(Window->ColourAt("Memo1", x, y), Stored().BoxColour);
  }
}

TEST_F(MainWindow, StatusBoxStartsAsOneEmptyLine) {
  EXPECT_EQ(Lines(), std::vector<std::string>{""});
  EXPECT_EQ(Window->Text(), Window->LineBreak());
}

} // namespace
} // namespace xlist_test
