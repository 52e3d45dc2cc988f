#pragma once

#include "item_store/xlist.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <vector>

namespace xlist_test {

// Checks that head's ring is exactly head -> nodes[0] -> ... -> nodes[n-1] -> head, link by
// link in both directions, so a wrong Next or a stale Prev anywhere is caught.
inline testing::AssertionResult RingIs(const Xlist& head,
                                       const std::vector<const Xlist*>& newestFirst) {
  std::vector<const Xlist*> members{&head};
  members.insert(members.end(), newestFirst.begin(), newestFirst.end());
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Xlist* member = members[i];
    const Xlist* expectedNext = members[(i + 1) % members.size()];
    const Xlist* expectedPrev = members[(i + members.size() - 1) % members.size()];
    if (member->Next != expectedNext) {
      return testing::AssertionFailure() << "member " << i << " (0 is the head): Next is "
                                         << member->Next << ", expected " << expectedNext;
    }
    if (member->Prev != expectedPrev) {
      return testing::AssertionFailure() << "member " << i << " (0 is the head): Prev is "
                                         << member->Prev << ", expected " << expectedPrev;
    }
  }
  return testing::AssertionSuccess();
}

inline testing::AssertionResult IsSelfLinked(const Xlist& node) {
  return RingIs(node, {});
}

// The first `count` nodes after head by their Next links (fewer if the walk comes back to head
// sooner), for checking a ring whose nodes a test did not see made: RingIs(head,
// NodesByNext(head, head.Count())) holds only if both walks come back after Count() nodes.
inline std::vector<const Xlist*> NodesByNext(const Xlist& head, std::size_t count) {
  std::vector<const Xlist*> nodes;
  for (const Xlist* node = head.Next; node != &head && nodes.size() < count; node = node->Next) {
    nodes.push_back(node);
  }
  return nodes;
}

} // namespace xlist_test
