#pragma once

#include "item_store/item_commands.h"
#include "shared/ring_shape.h"

#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>

namespace xlist_test {

// ListHead and MessageBuffer are program-wide: every test starts and ends with an empty ring
// and a zeroed buffer, as the program does at start.
class ItemCommandsTest : public testing::Test {
protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

private:
  // More nodes than any of these tests makes: a ring longer than this is taken as broken.
  static constexpr std::size_t MaxNodes = 1'000'000;

  // Empties the ring through RemoveFirst, at most once per node the ring held: a RemoveFirst
  // that hands back the head, or never says the ring is empty, fails the test here (in SetUp,
  // before its body runs) instead of looping until the test's time-out.
  static void Reset() {
    const std::size_t held = NodesByNext(ListHead, MaxNodes).size();
    for (std::size_t removed = 0;; ++removed) {
      Xlist* node = ListHead.RemoveFirst();
      if (node == nullptr) {
        break;
      }
      if (node == &ListHead) {
        FAIL() << "RemoveFirst handed back the head itself (the ring held " << held << " nodes, "
               << removed << " taken off)";
      }
      if (removed == held) {
        FAIL() << "RemoveFirst handed back more nodes than the ring held (" << held << ")";
      }
      delete node;
    }
    std::memset(MessageBuffer, 0, sizeof MessageBuffer);
  }
};

} // namespace xlist_test
