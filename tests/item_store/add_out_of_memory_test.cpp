#include "item_commands_fixture.h"
#include "item_store/item_commands.h"
#include "shared/failing_allocator.h"
#include "shared/ring_shape.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace {

using xlist_test::ItemCommandsTest;
using xlist_test::RingIs;

std::vector<const Xlist*> NodesNewestFirst() {
  std::vector<const Xlist*> nodes;
  for (const Xlist* p = ListHead.Next; p != &ListHead; p = p->Next) {
    nodes.push_back(p);
  }
  return nodes;
}

std::array<char, sizeof MessageBuffer> BufferBytes() {
  std::array<char, sizeof MessageBuffer> bytes{};
  std::memcpy(bytes.data(), MessageBuffer, sizeof MessageBuffer);
  return bytes;
}

// An Add that cannot allocate its node throws and leaves the ring, its count and the whole
// buffer exactly as they were; the next Add works as if nothing had happened.
void ExpectFailedAddChangesNothing(int addsBefore) {
  for (int i = 0; i < addsBefore; ++i) {
    AddCommand();
  }
  const std::vector<const Xlist*> nodesBefore = NodesNewestFirst();
  const auto bufferBefore = BufferBytes();

  xlist_test::FailNextAllocation();
  EXPECT_THROW(AddCommand(), std::bad_alloc);
  ASSERT_FALSE(xlist_test::AllocationFailureArmed()) << "the Add allocated nothing";

  EXPECT_TRUE(RingIs(ListHead, nodesBefore));
  EXPECT_EQ(ListHead.Count(), addsBefore);
  EXPECT_EQ(BufferBytes(), bufferBefore);

  AddCommand();
  EXPECT_EQ(ListHead.Count(), addsBefore + 1);
  EXPECT_EQ(std::string(MessageBuffer), "There are " + std::to_string(addsBefore + 1) + " items");
}

TEST_F(ItemCommandsTest, FailedAddOnAnEmptyRingChangesNothing) {
  ExpectFailedAddChangesNothing(0);
}

TEST_F(ItemCommandsTest, FailedAddOnAFilledRingChangesNothing) {
  ExpectFailedAddChangesNothing(3);
}

} // namespace
