// A word with no break point, far longer than the box is wide, through the real window: pasted
// into the box, then a press. The box keeps the word and the new line exactly, the word is
// broken over the box's lines rather than cut off, and ordinary text beside it still wraps at
// word boundaries.

#include "shared/qt/main_window_fixture.h"

#include <QtGui/QClipboard>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>

namespace xlist_test {
namespace {

// The box's line in block `number` as the real control shows it, one string per screen line.
std::vector<QString> ScreenLines(QPlainTextEdit& memo, int number) {
  const QTextBlock block = memo.document()->findBlockByNumber(number);
  memo.document()->documentLayout()->blockBoundingRect(block); // lays it out where not yet
  std::vector<QString> lines;
  const QTextLayout* layout = block.layout();
  for (int i = 0; i < layout->lineCount(); ++i) {
    const QTextLine line = layout->lineAt(i);
    lines.push_back(block.text().mid(line.textStart(), line.textLength()));
  }
  return lines;
}

QString Joined(const std::vector<QString>& lines) {
  QString text;
  for (const QString& line : lines) {
    text += line;
  }
  return text;
}

class LongWordTest : public MainWindowTest, public testing::WithParamInterface<int> {
protected:
  // Puts text on the clipboard and pastes it with Ctrl+V at the end of the box.
  void PasteAtEnd(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    Click(Memo());
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
  }
};

const QString Sentence =
    QStringLiteral("Ordinary words wrap where a space is, never inside a word like this one");

TEST_P(LongWordTest, IsKeptExactlyAndBrokenOverTheBoxLinesAndOrdinaryTextStillWrapsAtWords) {
  const std::string word(static_cast<std::size_t>(GetParam()), 'w');
  Click(Button("Add"));
  PasteAtEnd(Sentence + u'\n' + QString::fromStdString(word));
  Click(Button("Add"));
  EXPECT_EQ(Form1->Memo1->Lines->Text().Utf8(), "\nThere are 1 items\n" + Sentence.toStdString() +
                                                    "\n" + word + "\nThere are 2 items\n");
  EXPECT_EQ(Lines().back(), "There are 2 items");

  QPlainTextEdit& memo = *Memo();
  // The sentence: several screen lines, each break after a space, so no word is cut.
  const std::vector<QString> sentence = ScreenLines(memo, 2);
  ASSERT_GT(sentence.size(), 2u);
  EXPECT_EQ(Joined(sentence), Sentence);
  for (std::size_t i = 0; i + 1 < sentence.size(); ++i) {
    EXPECT_TRUE(sentence[i].endsWith(u' '))
        << "screen line " << i << ": " << sentence[i].toStdString();
  }
  // The word: broken over many screen lines, none wider than the box, nothing lost.
  const QTextBlock block = memo.document()->findBlockByNumber(3);
  const std::vector<QString> broken = ScreenLines(memo, 3);
  EXPECT_GT(broken.size(), word.size() / 100);
  EXPECT_EQ(Joined(broken), QString::fromStdString(word));
  for (int i = 0; i < block.layout()->lineCount(); ++i) {
    EXPECT_LE(block.layout()->lineAt(i).naturalTextWidth(), memo.viewport()->width());
  }
  // The newest line is in view.
  EXPECT_TRUE(memo.viewport()->rect().contains(memo.cursorRect()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, LongWordTest, testing::Values(256 * 1024, 1024 * 1024),
                         [](const testing::TestParamInfo<int>& size) {
                           return std::to_string(size.param / 1024) + "KiB";
                         });

} // namespace
} // namespace xlist_test
