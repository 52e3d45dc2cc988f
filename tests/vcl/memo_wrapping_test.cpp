// The memo's rules for its text (vcl/memo_wrapping.h) on their own: what the core keeps of a
// text as it grows, and where long lines go into pieces. How each toolkit then lays the lines
// out is the window suite's (tests/shell/long_line_test.cpp).

#include "vcl/memo_wrapping.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using vcl::String;
using vcl::TMemoShape;

constexpr vcl::backend::MemoLimits Pieces{
    .LongestWord = 0, .LongestWrappedLine = 0, .PieceLength = 4};

TEST(MemoShape, CountsLinesAndTheLongestAsTheTextGrows) {
  TMemoShape shape;
  EXPECT_EQ(shape.LineCount(), 0);
  EXPECT_TRUE(shape.EndsWithLineBreak());
  shape.Append("ab");
  EXPECT_EQ(shape.LineCount(), 1);
  EXPECT_FALSE(shape.EndsWithLineBreak());
  // An append continues the open line: its length counts with the part before.
  shape.Append("cd\n\n");
  EXPECT_EQ(shape.LineCount(), 2);
  EXPECT_TRUE(shape.EndsWithLineBreak());
  EXPECT_EQ(shape.LongestLine(), 4u);
  // In UTF-16 units: two for a character past the Basic Multilingual Plane.
  EXPECT_EQ(TMemoShape::Of("Grüße 😀").LongestLine(), 8u);
}

TEST(MemoWrapping, ARunLongerThanTheLongestWordWrapsTheLineAnywhere) {
  constexpr vcl::backend::MemoLimits limits{
      .LongestWord = 3, .LongestWrappedLine = 0, .PieceLength = 0};
  EXPECT_FALSE(vcl::WrapsAnywhere(u"abc abc", limits));
  EXPECT_TRUE(vcl::WrapsAnywhere(u"ab abcd", limits));
  // A no-break space joins words.
  EXPECT_TRUE(vcl::WrapsAnywhere(u"ab\u00A0ab", limits));
  EXPECT_FALSE(vcl::WrapsAnywhere(u"abcdefg", {}));
}

TEST(MemoWrapping, LongLinesGoInPiecesEndingAfterASpace) {
  EXPECT_TRUE(vcl::PieceEnds("abcd\nabcd", 4, Pieces).empty());
  // A run with no space is cut anywhere; the last part of a line is no piece.
  const String run("x\nabcdefghij\n");
  EXPECT_EQ(vcl::PieceEnds(run, 10, Pieces), (std::vector<std::size_t>{6, 10}));
  const String words("ab cdefg hi");
  EXPECT_EQ(vcl::PieceEnds(words, 11, Pieces), (std::vector<std::size_t>{3, 7}));
  // Never between the two halves of a character past the Basic Multilingual Plane.
  const String wide("abc😀def");
  EXPECT_EQ(vcl::PieceEnds(wide, 8, Pieces), (std::vector<std::size_t>{3, 7}));
}

} // namespace
