#include "item_store/xlist.h"
#include "shared/ring_shape.h"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using xlist_test::IsSelfLinked;
using xlist_test::RingIs;

TEST(Xlist, FreshNodeIsAnEmptyRing) {
  Xlist head; // head -> head
  EXPECT_TRUE(IsSelfLinked(head));
  EXPECT_EQ(head.Count(), 0);
  EXPECT_EQ(head.RemoveFirst(), nullptr);
  EXPECT_TRUE(IsSelfLinked(head));
}

TEST(Xlist, InsertThenRemoveLeavesBothSelfLinked) {
  Xlist head;
  Xlist a;
  head.Insert(&a);
  // head -> a -> head
  EXPECT_TRUE(RingIs(head, {&a}));
  EXPECT_EQ(head.Count(), 1);

  EXPECT_EQ(head.RemoveFirst(), &a);
  EXPECT_TRUE(IsSelfLinked(a));
  EXPECT_TRUE(IsSelfLinked(head));
  EXPECT_EQ(head.Count(), 0);
}

TEST(Xlist, NewestIsFirstAndRemovalIsLastInFirstOut) {
  Xlist head;
  Xlist a;
  Xlist b;
  head.Insert(&a);
  head.Insert(&b);
  // Next: head -> b -> a -> head; Prev: head -> a -> b -> head
  EXPECT_TRUE(RingIs(head, {&b, &a}));

  EXPECT_EQ(head.RemoveFirst(), &b);
  EXPECT_TRUE(IsSelfLinked(b));
  // head -> a -> head
  EXPECT_TRUE(RingIs(head, {&a}));

  EXPECT_EQ(head.RemoveFirst(), &a);
  EXPECT_TRUE(IsSelfLinked(a));
  EXPECT_EQ(head.RemoveFirst(), nullptr);
  EXPECT_TRUE(IsSelfLinked(head));
}

TEST(Xlist, OperationsActOnTheMemberTheyAreCalledOn) {
  Xlist head;
  Xlist a;
  Xlist b;
  Xlist c;
  head.Insert(&a);
  head.Insert(&b);
  b.Insert(&c);
  // head -> b -> c -> a -> head
  EXPECT_TRUE(RingIs(head, {&b, &c, &a}));
  // Counted from a node, the ring holds every member but that node, the head included.
  EXPECT_EQ(c.Count(), 3);

  EXPECT_EQ(c.RemoveFirst(), &a);
  // head -> b -> c -> head
  EXPECT_TRUE(RingIs(head, {&b, &c}));
  EXPECT_TRUE(IsSelfLinked(a));
}

struct InsertRemoveCase {
  int Inserts;
  int Removals;
};

class XlistCount : public testing::TestWithParam<InsertRemoveCase> {};

TEST_P(XlistCount, IsInsertsLessSuccessfulRemovals) {
  const auto [inserts, removals] = GetParam();
  Xlist head;
  std::vector<Xlist> nodes(static_cast<std::size_t>(inserts));
  for (Xlist& node : nodes) {
    head.Insert(&node);
  }
  EXPECT_EQ(head.Count(), inserts);

  for (int i = 0; i < removals; ++i) {
    const Xlist* expected =
        i < inserts ? &nodes[static_cast<std::size_t>(inserts - 1 - i)] : nullptr;
    ASSERT_EQ(head.RemoveFirst(), expected) << "removal " << i;
  }
  const int left = std::max(inserts - removals, 0);
  EXPECT_EQ(head.Count(), left);

  // head -> nodes[left-1] -> ... -> nodes[0] -> head
  std::vector<const Xlist*> newestFirst;
  for (int i = left - 1; i >= 0; --i) {
    newestFirst.push_back(&nodes[static_cast<std::size_t>(i)]);
  }
  EXPECT_TRUE(RingIs(head, newestFirst));
}

INSTANTIATE_TEST_SUITE_P(Rings, XlistCount,
                         testing::Values(InsertRemoveCase{0, 0}, InsertRemoveCase{1, 0},
                                         InsertRemoveCase{3, 1}, InsertRemoveCase{5, 5},
                                         InsertRemoveCase{2, 4}, InsertRemoveCase{1000, 250}),
                         [](const testing::TestParamInfo<InsertRemoveCase>& caseInfo) {
                           return std::to_string(caseInfo.param.Inserts) + "Inserts" +
                                  std::to_string(caseInfo.param.Removals) + "Removals";
                         });
