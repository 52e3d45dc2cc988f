// The memo's rule for a paste (vcl/memo_paste.h) on its own: what a paste costs against the
// headroom and the box's limits. That each box then refuses it is the window suite's
// (tests/shell/large_paste_test.cpp).

#include "vcl/memo_paste.h"

#include <gtest/gtest.h>
#include <new>

namespace {

using vcl::TMemoShape;

// 10 bytes a unit, 100 a line; at most 20 units and 3 lines in the box.
constexpr vcl::backend::MemoCosts Costs{
    .PerCharacter = 10, .PerLine = 100, .MostCharacters = 20, .MostLines = 3};

TEST(MemoPaste, CostsItsCharactersAndItsLines) {
  // "ab\nc": 4 units, 2 lines.
  EXPECT_EQ(vcl::StorageCost(TMemoShape::Of("ab\nc"), Costs), 4u * 10 + 2u * 100);
  EXPECT_EQ(vcl::StorageCost(TMemoShape(), Costs), 0u);
}

TEST(MemoPaste, FitsWhenItsCostAndAPressAreWithinTheHeadroom) {
  const TMemoShape box = TMemoShape::Of("x\n");
  const TMemoShape paste = TMemoShape::Of("ab\nc"); // costs 240
  EXPECT_NO_THROW(vcl::CheckPaste(box, paste, Costs, 250, 10));
  EXPECT_THROW(vcl::CheckPaste(box, paste, Costs, 249, 10), std::bad_alloc);
}

TEST(MemoPaste, PastTheBoxsLimitsIsTooLargeWhateverTheHeadroom) {
  constexpr std::size_t plenty = 1 << 30;
  // Lines: 2 in the box and 2 pasted.
  EXPECT_THROW(vcl::CheckPaste(TMemoShape::Of("a\nb\n"), TMemoShape::Of("c\nd"), Costs, plenty, 0),
               vcl::EPasteTooLarge);
  // Characters: 15 and 6.
  EXPECT_THROW(vcl::CheckPaste(TMemoShape::Of(std::string(15, 'a')),
                               TMemoShape::Of(std::string(6, 'b')), Costs, plenty, 0),
               vcl::EPasteTooLarge);
  EXPECT_NO_THROW(vcl::CheckPaste(TMemoShape::Of(std::string(15, 'a')),
                                  TMemoShape::Of(std::string(5, 'b')), Costs, plenty, 0));
}

} // namespace
