#pragma once

#include "item_store/item_commands.h"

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
  static void Reset() {
    while (Xlist* node = ListHead.RemoveFirst()) {
      delete node;
    }
    std::memset(MessageBuffer, 0, sizeof MessageBuffer);
  }
};

} // namespace xlist_test
