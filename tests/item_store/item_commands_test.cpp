#include "item_commands_fixture.h"
#include "item_store/item_commands.h"
#include "shared/ring_shape.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using xlist_test::ItemCommandsTest;
using xlist_test::RingIs;

enum class Command { Add, Remove };

struct CommandCase {
  const char* Name;
  std::vector<Command> Commands;
  // The line MessageBuffer holds after each command.
  std::vector<std::string> Lines;
};

const std::vector<CommandCase> CommandCases = {
    {"RemoveFirstGivesZero", {Command::Remove}, {"There are now 0 items"}},
    {"OneAddStillSaysItems", {Command::Add}, {"There are 1 items"}},
    {"AddAddRemove",
     {Command::Add, Command::Add, Command::Remove},
     {"There are 1 items", "There are 2 items", "There are now 1 items"}},
    {"RemovePastEmptyStaysAtZero",
     {Command::Add, Command::Remove, Command::Remove},
     {"There are 1 items", "There are now 0 items", "There are now 0 items"}},
};

class ItemCommandLines : public ItemCommandsTest,
                         public testing::WithParamInterface<CommandCase> {};

TEST_P(ItemCommandLines, EachCommandLeavesItsLine) {
  const CommandCase& c = GetParam();
  for (std::size_t i = 0; i < c.Commands.size(); ++i) {
    c.Commands[i] == Command::Add ? AddCommand() : RemoveCommand();
    EXPECT_EQ(std::string(MessageBuffer), c.Lines[i]) << "after command " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, ItemCommandLines, testing::ValuesIn(CommandCases),
                         [](const testing::TestParamInfo<CommandCase>& caseInfo) {
                           return std::string(caseInfo.param.Name);
                         });

TEST_F(ItemCommandsTest, RemoveTakesTheNewestAndLeavesTheFirstAdded) {
  AddCommand();
  const Xlist* first = ListHead.Next;
  AddCommand();
  RemoveCommand();
  // ListHead -> first -> ListHead
  EXPECT_TRUE(RingIs(ListHead, {first}));
}

TEST_F(ItemCommandsTest, RemoveOnAnEmptyRingLeavesItEmpty) {
  RemoveCommand();
  EXPECT_TRUE(RingIs(ListHead, {}));
}

} // namespace
