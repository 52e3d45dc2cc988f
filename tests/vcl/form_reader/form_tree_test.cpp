#include "shared/cases.h"
#include "vcl/exception.h"
#include "vcl/form_reader/form_tree.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace xlist_test {
namespace {

using vcl::form_reader::MaxObjectDepth;
using vcl::form_reader::ObjectNode;
using vcl::form_reader::ParseFormText;
using vcl::form_reader::PropertyNode;
using vcl::form_reader::Value;
using vcl::form_reader::ValueKind;

// The refused descriptions whose fault is in the text itself, so the reader refuses them; the
// others are well-formed text the loader refuses, and the reader must read them.
const std::vector<std::string> ReaderFaults = {
    "Empty",
    "NotAnObject",
    "MissingColon",
    "MissingClassName",
    "MissingEnd",
    "MissingInnerEnd",
    "TextAfterTheEnd",
    "NestedTooDeep",
    "MissingEquals",
    "MissingValue",
    "DotWithoutName",
    "ListInAList",
    "UnclosedList",
    "UnclosedSet",
    "SetOfNumbers",
    "UnterminatedString",
    "UnterminatedAtTheEnd",
    "UnexpectedCharacter",
    "ControlCharacter",
    "CharacterNumberMissing",
    "CharacterNumberTooLarge",
    "CharacterNumberSurrogate",
    "IntegerTooLarge",
    "IntegerTooSmall",
    "MalformedNumber",
};

bool IsReaderFault(const BrokenDescription& broken) {
  return std::find(ReaderFaults.begin(), ReaderFaults.end(), broken.Name) != ReaderFaults.end();
}

class RefusedDescription : public testing::TestWithParam<BrokenDescription> {};

// The same message as through the loader: the reader names the line, object and property.
TEST_P(RefusedDescription, IsRefusedByTheReaderOnlyWhenItsTextIsAtFault) {
  const BrokenDescription& broken = GetParam();
  if (!IsReaderFault(broken)) {
    EXPECT_NO_THROW(ParseFormText(broken.Text)) << "a fault for the loader, not the reader";
    return;
  }
  try {
    ParseFormText(broken.Text);
    FAIL() << "the text was read";
  } catch (const vcl::EReadError& error) {
    EXPECT_EQ(error.Message.Utf8(), broken.Message);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedDescription, testing::ValuesIn(BrokenDescriptions()),
                         [](const testing::TestParamInfo<BrokenDescription>& tested) {
                           return tested.param.Name;
                         });

TEST(FormTree, EveryReaderFaultIsInTheTable) {
  for (const std::string& name : ReaderFaults) {
    EXPECT_TRUE(std::any_of(BrokenDescriptions().begin(), BrokenDescriptions().end(),
                            [&](const BrokenDescription& b) { return b.Name == name; }))
        << name;
  }
}

// Every kind of value, nesting and dotted paths, each node with the line it starts on.
TEST(FormTree, HoldsObjectsPropertiesAndValuesWithTheirLines) {
  const ObjectNode root = ParseFormText("object Form1: TForm1\n"
                                        "  Left = -12\n"
                                        "  Font.Style = [fsBold, fsItalic]\n"
                                        "  object Add: TButton\n"
                                        "    Caption = 'Add'\n"
                                        "    OnClick = AddClick\n"
                                        "  end\n"
                                        "  object Memo1: TMemo\n"
                                        "    Lines.Strings = (\n"
                                        "      'one'\n"
                                        "      2)\n"
                                        "    Font.Style = []\n"
                                        "  end\n"
                                        "end\n");
  EXPECT_EQ(root.Name.Utf8(), "Form1");
  EXPECT_EQ(root.ClassName.Utf8(), "TForm1");
  EXPECT_EQ(root.Line, 1);
  ASSERT_EQ(root.Properties.size(), 2u);
  const PropertyNode& left = root.Properties[0];
  EXPECT_EQ(left.Path, "Left");
  EXPECT_EQ(left.Line, 2);
  EXPECT_EQ(left.Value.Kind, ValueKind::Integer);
  EXPECT_EQ(left.Value.Integer, -12);
  const PropertyNode& style = root.Properties[1];
  EXPECT_EQ(style.Path, "Font.Style");
  EXPECT_EQ(style.Line, 3);
  EXPECT_EQ(style.Value.Kind, ValueKind::Set);
  ASSERT_EQ(style.Value.Members.size(), 2u);
  EXPECT_EQ(style.Value.Members[0].Utf8(), "fsBold");
  EXPECT_EQ(style.Value.Members[1].Utf8(), "fsItalic");

  ASSERT_EQ(root.Children.size(), 2u);
  const ObjectNode& add = root.Children[0];
  EXPECT_EQ(add.Name.Utf8(), "Add");
  EXPECT_EQ(add.ClassName.Utf8(), "TButton");
  EXPECT_EQ(add.Line, 4);
  EXPECT_TRUE(add.Children.empty());
  ASSERT_EQ(add.Properties.size(), 2u);
  EXPECT_EQ(add.Properties[0].Value.Kind, ValueKind::String);
  EXPECT_EQ(add.Properties[0].Value.Text.Utf8(), "Add");
  EXPECT_EQ(add.Properties[1].Value.Kind, ValueKind::Identifier);
  EXPECT_EQ(add.Properties[1].Value.Text.Utf8(), "AddClick");
  EXPECT_EQ(add.Properties[1].Line, 6);

  const ObjectNode& memo = root.Children[1];
  EXPECT_EQ(memo.Name.Utf8(), "Memo1");
  EXPECT_EQ(memo.Line, 8);
  ASSERT_EQ(memo.Properties.size(), 2u);
  const Value& lines = memo.Properties[0].Value;
  EXPECT_EQ(lines.Kind, ValueKind::List);
  EXPECT_EQ(lines.Line, 9);
  ASSERT_EQ(lines.Items.size(), 2u);
  EXPECT_EQ(lines.Items[0].Kind, ValueKind::String);
  EXPECT_EQ(lines.Items[0].Text.Utf8(), "one");
  EXPECT_EQ(lines.Items[0].Line, 10);
  EXPECT_EQ(lines.Items[1].Kind, ValueKind::Integer);
  EXPECT_EQ(lines.Items[1].Integer, 2);
  EXPECT_EQ(lines.Items[1].Line, 11);
  EXPECT_EQ(memo.Properties[1].Value.Kind, ValueKind::Set);
  EXPECT_TRUE(memo.Properties[1].Value.Members.empty());
  EXPECT_EQ(memo.Properties[1].Line, 12);
}

std::string CaptionRead(const std::string& written) {
  const ObjectNode root = ParseFormText("object F: T\n  Caption = " + written + "\nend\n");
  if (root.Properties.size() != 1 || root.Properties[0].Value.Kind != ValueKind::String) {
    throw std::runtime_error("not one string property: " + written);
  }
  return root.Properties[0].Value.Text.Utf8();
}

TEST(FormTree, ReadsEveryFormOfString) {
  const struct {
    const char* Written;
    const char* Read;
  } cases[] = {
      {"''", ""},
      {"'It''s'", "It's"},
      {"''''", "'"},
      {"#65'b'#67", "AbC"},
      {"'caf'#233", "caf\xC3\xA9"},
      {"#8364", "\xE2\x82\xAC"},
      {"#128512", "\xF0\x9F\x98\x80"},
      {"'x'#13#10'y'", "x\r\ny"},
      {"'a b  c'", "a b  c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CaptionRead(c.Written), c.Read) << c.Written;
  }
}

TEST(FormTree, ReadsTheWholeIntegerRange) {
  const ObjectNode root =
      ParseFormText("object F: T\n  A = -2147483648\n  B = 2147483647\n  C = +7\n  D = 0\nend\n");
  ASSERT_EQ(root.Properties.size(), 4u);
  const std::int32_t expected[] = {INT32_MIN, INT32_MAX, 7, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(root.Properties[i].Value.Kind, ValueKind::Integer) << i;
    EXPECT_EQ(root.Properties[i].Value.Integer, expected[i]) << i;
  }
}

// Keywords in any case; lines counted by their line feeds, so CR LF counts once.
TEST(FormTree, TakesKeywordsInAnyCaseAndCrLfLines) {
  const ObjectNode root = ParseFormText("OBJECT F: T\r\n  Object B: TButton\r\n    Left = 1\r\n"
                                        "  End\r\nEND\r\n");
  ASSERT_EQ(root.Children.size(), 1u);
  EXPECT_EQ(root.Children[0].Line, 2);
  ASSERT_EQ(root.Children[0].Properties.size(), 1u);
  EXPECT_EQ(root.Children[0].Properties[0].Line, 3);
}

// Objects nested to the limit read as a chain of that depth (one more is refused: the table's
// NestedTooDeep).
TEST(FormTree, TakesObjectsNestedToTheLimit) {
  std::string text;
  for (int i = 0; i < MaxObjectDepth; ++i) {
    text += "object O" + std::to_string(i) + ": TButton\n";
  }
  for (int i = 0; i < MaxObjectDepth; ++i) {
    text += "end\n";
  }
  const ObjectNode root = ParseFormText(text);
  const ObjectNode* node = &root;
  int depth = 1;
  while (!node->Children.empty()) {
    ASSERT_EQ(node->Children.size(), 1u);
    node = &node->Children[0];
    ++depth;
  }
  EXPECT_EQ(depth, MaxObjectDepth);
  EXPECT_EQ(node->Name.Utf8(), "O" + std::to_string(MaxObjectDepth - 1));
  EXPECT_EQ(node->Line, MaxObjectDepth);
}

} // namespace
} // namespace xlist_test
