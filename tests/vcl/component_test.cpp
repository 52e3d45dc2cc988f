#include "vcl/component.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using vcl::TComponent;

// A component that writes its name into a log when it is destroyed.
class TProbe : public TComponent {
public:
  TProbe(TComponent* owner, const char* name, std::vector<std::string>& log)
      : TComponent(owner), Log_(log) {
    SetName(name);
  }
  ~TProbe() override { Log_.push_back(Name().Utf8()); }

private:
  std::vector<std::string>& Log_;
};

// owner -> a -> (a1, a2), owner -> b. A probe logs as its destructor starts, before its base
// destroys what it owns.
TEST(Component, DestroysWhatItOwnsNewestFirstAndDepthFirst) {
  std::vector<std::string> log;
  auto* owner = new TProbe(nullptr, "owner", log);
  auto* a = new TProbe(owner, "a", log);
  new TProbe(a, "a1", log);
  new TProbe(a, "a2", log);
  new TProbe(owner, "b", log);
  ASSERT_EQ(owner->ComponentCount(), 2);
  ASSERT_EQ(a->ComponentCount(), 2);

  delete owner;
  // Each probe is gone from its owner's list before the next one goes, or the owner's
  // destructor would delete it twice (ASan sees that).
  EXPECT_EQ(log, (std::vector<std::string>{"owner", "b", "a", "a2", "a1"}));
}

TEST(Component, AComponentDestroyedFirstLeavesItsOwner) {
  std::vector<std::string> log;
  TComponent owner(nullptr);
  auto* a = new TProbe(&owner, "a", log);
  auto* b = new TProbe(&owner, "b", log);
  auto* c = new TProbe(&owner, "c", log);

  delete b;
  ASSERT_EQ(owner.ComponentCount(), 2);
  EXPECT_EQ(owner.Components(0), a);
  EXPECT_EQ(owner.Components(1), c);
  EXPECT_EQ(owner.FindComponent("b"), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST(Component, FindsOnlyWhatItOwnsDirectlyByName) {
  TComponent owner(nullptr);
  auto* add = new TComponent(&owner);
  add->SetName("Add");
  auto* inner = new TComponent(add);
  inner->SetName("Inner");
  EXPECT_EQ(owner.FindComponent("Add"), add);
  EXPECT_EQ(owner.FindComponent("Inner"), nullptr); // owned by Add, not by owner
  EXPECT_EQ(add->FindComponent("Inner"), inner);
  EXPECT_EQ(owner.FindComponent("Missing"), nullptr);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  EXPECT_EQ(inner->Owner(), add);
  EXPECT_EQ(owner.Owner(), nullptr);
}

} // namespace
