// Lines at and just past what the box's toolkit lays out in good time (cases/long_lines.json),
// put in by the program or pasted by the user: the box keeps each exactly, lays it out as the
// rule for its toolkit's limits says (the limits each build's driver declares), and a press
// still goes after it.

#include "main_window_suite.h"

#include <string>

namespace xlist_test {
namespace {

std::size_t LimitOf(const LayoutLimits& limits, LineLimit limit) {
  switch (limit) {
  case LineLimit::LongestWord:
    return limits.LongestWord;
  case LineLimit::LongestWrappedLine:
    return limits.LongestWrappedLine;
  case LineLimit::PieceLength:
    return limits.PieceLength;
  case LineLimit::None:
    break;
  }
  return 0;
}

// Ordinary words, exactly this long, ending in a letter.
std::string WordsOfLength(std::size_t length) {
  std::string words;
  while (words.size() < length) {
    words += LongLineSentence() + " ";
  }
  words.resize(length);
  if (words.back() == ' ') {
    words.back() = '.';
  }
  return words;
}

// Where a row ends, from the start of the line, for each row but the last.
std::vector<std::size_t> RowEnds(const std::vector<std::string>& rows) {
  std::vector<std::size_t> ends;
  std::size_t end = 0;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    end += rows[i].size();
    ends.push_back(end);
  }
  return ends;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string joined;
  for (const std::string& row : rows) {
    joined += row;
  }
  return joined;
}

class LongLine : public MainWindow, public testing::WithParamInterface<LongLineCase> {
protected:
  // The rows of the box's line 1 (the line put in) that end inside its ordinary words, the
  // first `words` characters: true where a row ends inside a word there.
  bool AWordIsCut(const std::string& line, std::size_t words) {
    const std::vector<std::string> rows = Window->Rows(1);
    EXPECT_EQ(Joined(rows), line) << "every character on one of the rows, in order";
    EXPECT_GT(rows.size(), 1u) << "the line is wider than the box";
    bool cut = false;
    for (const std::size_t end : RowEnds(rows)) {
      if (end < words && line[end - 1] != ' ' && line[end] != ' ') {
        cut = true;
      }
    }
    return cut;
  }
};

TEST_P(LongLine, IsKeptAndLaidOutAsTheRuleSays) {
  const LongLineCase& row = GetParam();
  const std::size_t limit = LimitOf(Window->Limits(), row.Limit);
  if (row.Limit != LineLimit::None && limit == 0) {
    GTEST_SKIP() << "this build's box has no such limit";
  }
  std::string line;
  std::size_t words = 0; // the ordinary words the line starts with
  if (row.Limit == LineLimit::LongestWord) {
    line = LongLineSentence() + " " + std::string(limit + row.Over, 'w');
    words = LongLineSentence().size() + 1;
  } else if (row.Limit == LineLimit::None) {
    line = std::string(row.Length, 'w');
  } else {
    line = WordsOfLength(limit + row.Over);
    words = line.size();
  }

  if (row.Put == LinePut::Added) {
    Form1->Memo1->Lines->Add(vcl::String(line));
  } else {
    CaretToTheEnd();
    Window->Paste(line);
  }

  switch (row.Layout) {
  case LineLayout::AtWords:
    EXPECT_FALSE(AWordIsCut(line, words)) << "the line is wrapped at its words";
    break;
  case LineLayout::Anywhere:
    EXPECT_TRUE(AWordIsCut(line, words)) << "the line is wrapped anywhere";
    break;
  case LineLayout::Unwrapped:
    EXPECT_EQ(Window->Rows(1).size(), 1u) << "the box does not wrap while it holds the line";
    break;
  case LineLayout::Whole:
    EXPECT_EQ(Window->Pieces(), 0u) << "the line is laid out whole";
    break;
  case LineLayout::Pieces:
    EXPECT_GT(Window->Pieces(), 0u) << "the line is laid out in pieces";
    break;
  case LineLayout::Kept:
    break;
  }

  Window->Click("Add");
  EXPECT_EQ(Window->Text(), TextOf({"", line, "There are 1 items"}));
  EXPECT_EQ(Lines().size(), 3u);

  if (row.Layout == LineLayout::Unwrapped) {
    // Without the long line, the box wraps again.
    Form1->Memo1->Lines->SetText(vcl::String(LongLineSentence()));
    EXPECT_GT(Window->Rows(0).size(), 1u) << "the box wraps again once the long line is gone";
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, LongLine, testing::ValuesIn(LongLineCases()),
                         [](const testing::TestParamInfo<LongLineCase>& row) {
                           return row.param.Name;
                         });

} // namespace
} // namespace xlist_test
