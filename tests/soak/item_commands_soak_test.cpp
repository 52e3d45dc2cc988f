#include "item_store/item_commands.h"
#include "shared/ring_shape.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// The model of the ring: the nodes it should hold, oldest first, so the newest (the front of
// the ring, the next one Remove takes) is at the back.
using Model = std::vector<const Xlist*>;

std::string Line(const char* format, std::size_t count) {
  char line[MessageBufferSize];
  std::snprintf(line, sizeof line, format, static_cast<int>(count));
  return line;
}

// The ring holds the model's nodes, head -> newest -> ... -> oldest -> head, every link both ways.
void ExpectRingIs(const Model& model) {
  ASSERT_EQ(ListHead.Count(), static_cast<std::int32_t>(model.size()));
  ASSERT_TRUE(xlist_test::RingIs(ListHead, Model(model.rbegin(), model.rend())));
}

// A million presses at random. Phases of 10,000 presses lean to Add, then to Remove, so the ring
// keeps growing to about a thousand nodes and shrinking back to empty, where Remove finds nothing.
TEST(ItemCommandsSoak, AMillionRandomPressesAgreeWithTheModel) {
  constexpr int Presses = 1'000'000;
  constexpr int Phase = 10'000;
  constexpr int CheckEvery = 1'000;
  std::mt19937 random(20261218); // fixed, so a failure comes back on every run
  Model model;
  ExpectRingIs(model);
  int emptyRemoves = 0;

  for (int press = 1; press <= Presses; ++press) {
    const bool growing = (press / Phase) % 2 == 0;
    if (std::bernoulli_distribution(growing ? 0.55 : 0.45)(random)) {
      AddCommand();
      ASSERT_NE(ListHead.Next, &ListHead);
      model.push_back(ListHead.Next); // the new node is at the front
      ASSERT_EQ(std::string(MessageBuffer), Line("There are %d items", model.size()));
    } else {
      // Last in, first out: the front of the ring is the newest node still in it.
      ASSERT_EQ(ListHead.Next, model.empty() ? &ListHead : model.back()) << "press " << press;
      emptyRemoves += model.empty() ? 1 : 0;
      RemoveCommand();
      if (!model.empty()) {
        model.pop_back();
      }
      ASSERT_EQ(std::string(MessageBuffer), Line("There are now %d items", model.size()));
    }
    if (press % CheckEvery == 0) {
      ExpectRingIs(model);
      if (HasFatalFailure()) {
        FAIL() << "after press " << press;
      }
    }
  }
  EXPECT_GT(emptyRemoves, 0) << "the run never pressed Remove on the empty ring";

  while (!model.empty()) {
    RemoveCommand();
    model.pop_back();
  }
  ExpectRingIs(model);
}

} // namespace
