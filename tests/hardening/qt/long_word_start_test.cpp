// The main window made from a description whose status box stores one line of a megabyte with
// no break point: the window comes up with the line in the box, broken over the box's lines,
// and a press appends after it.

#include "shared/qt/main_window_fixture.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>

namespace xlist_test {
namespace {

using LongStoredLineTest = MainWindowTest;

TEST_F(LongStoredLineTest, StartsWithTheLineAndAPressAppendsAfterIt) {
  const std::string word(XLIST_STORED_WORD_BYTES, 'w');
  ASSERT_EQ(Lines(), std::vector<std::string>{word});
  const QTextBlock block = Memo()->document()->firstBlock();
  EXPECT_GT(block.layout()->lineCount(), 1000);

  Click(Button("Add"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{word, "There are 1 items"}));
  EXPECT_TRUE(Memo()->viewport()->rect().contains(Memo()->cursorRect()));
}

} // namespace
} // namespace xlist_test
