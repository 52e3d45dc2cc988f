#include "vcl/exception.h"
#include "vcl/memo.h"
#include "vcl/string_list.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using vcl::String;

std::vector<std::string> Utf8(const std::vector<String>& lines) {
  std::vector<std::string> out;
  for (const String& line : lines) {
    out.push_back(line.Utf8());
  }
  return out;
}

TEST(SplitLines, CountsALastLineWithoutABreakAndReadsCrLfAsOneBreak) {
  const struct {
    std::string Text;
    std::vector<std::string> Lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"\n\n", {"", ""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"\r\n", {""}},
      {"a\rb", {"a\rb"}}, // a lone carriage return is no break
      {"a\r", {"a\r"}},   // nor is one at the very end
      {"caf\xC3\xA9\n\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
       {"caf\xC3\xA9", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(vcl::SplitLines(c.Text)), c.Lines) << '"' << c.Text << '"';
  }
}

// A memo before its native box exists keeps its text itself: what the reader sets and what
// the program adds reads back by the same rules.

TEST(MemoLines, TextIsEveryLineFollowedByABreak) {
  vcl::TMemo memo(nullptr);
  EXPECT_EQ(memo.Lines->Text(), String(""));
  EXPECT_EQ(memo.Lines->Count(), 0);

  memo.Lines->SetStrings({"one", "", "three"});
  EXPECT_EQ(memo.Lines->Text(), String("one\n\nthree\n"));
  ASSERT_EQ(memo.Lines->Count(), 3);
  EXPECT_EQ((*memo.Lines)[0], String("one"));
  EXPECT_EQ((*memo.Lines)[1], String(""));
  EXPECT_EQ((*memo.Lines)[2], String("three"));

  memo.Lines->SetStrings({""});
  EXPECT_EQ(memo.Lines->Text(), String("\n"));
  EXPECT_EQ(memo.Lines->Count(), 1);
}

// Add puts a new last line after the last line break; text typed after the last break (with
// no break of its own) stays as it is, and the new line goes below it.
TEST(MemoLines, AddAppendsANewLastLine) {
  const struct {
    const char* Name;
    std::string Before;
    std::string After;
    int Index;
  } cases[] = {
      {"empty box", "", "L\n", 0},
      {"the stored empty line", "\n", "\nL\n", 1},
      {"after an earlier line", "\nThere are 1 items\n", "\nThere are 1 items\nL\n", 2},
      {"typed without a break", "\nhello", "\nhello\nL\n", 2},
      {"typed on the first line", "hello", "hello\nL\n", 1},
      {"typed empty lines", "\n\n\n", "\n\n\nL\n", 3},
  };
  for (const auto& c : cases) {
    vcl::TMemo memo(nullptr);
    memo.Lines->SetText(c.Before);
    EXPECT_EQ(memo.Lines->Add("L"), c.Index) << c.Name;
    EXPECT_EQ(memo.Lines->Text().Utf8(), c.After) << c.Name;
    EXPECT_EQ(memo.Lines->Get(memo.Lines->Count() - 1), String("L")) << c.Name;
  }
}

TEST(MemoLines, KeepsEveryLineAdded) {
  vcl::TMemo memo(nullptr);
  memo.Lines->SetStrings({""});
  for (int i = 1; i <= 1000; ++i) {
    ASSERT_EQ(memo.Lines->Add("line " + std::to_string(i)), i);
  }
  ASSERT_EQ(memo.Lines->Count(), 1001);
  EXPECT_EQ(memo.Lines->Get(0), String(""));
  EXPECT_EQ(memo.Lines->Get(1), String("line 1"));
  EXPECT_EQ(memo.Lines->Get(1000), String("line 1000"));
}

TEST(MemoLines, RefusesAnIndexOutsideTheList) {
  vcl::TMemo memo(nullptr);
  memo.Lines->SetStrings({"a", "b"});
  for (int index : {-1, 2, 1000}) {
    try {
      memo.Lines->Get(index);
      ADD_FAILURE() << "read line " << index;
    } catch (const vcl::EStringListError& error) {
      EXPECT_EQ(error.Message.Utf8(),
                "List index out of bounds (" + std::to_string(index) + "): the list has 2 lines");
    }
  }
}

} // namespace
