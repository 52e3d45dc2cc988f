#pragma once

#include <cstdint>

// One node of an intrusive, circular, doubly linked ring with a sentinel head. The same class
// is the head (an empty ring is the head linked to itself) and every item node. A node carries
// no payload and the ring owns none of its nodes: whoever unlinks a node decides its fate.
//
//   head -> newest -> ... -> oldest -> head      (Next)
//   head -> oldest -> ... -> newest -> head      (Prev)
class Xlist {
public:
  Xlist* Next;
  Xlist* Prev;

  // Does: links the object to itself: an empty ring, or a node that belongs to no ring.
  // Cost: constant. Throws: nothing.
  Xlist() noexcept;

  // Needs: node belongs to no ring (its links are overwritten unread).
  // Does: links node directly after this object; on the head, at the front of the ring.
  // Cost: constant, allocates nothing. Throws: nothing.
  void Insert(Xlist* node) noexcept;

  // Does: unlinks the node directly after this object and hands it back self-linked;
  // on an empty ring yields null and changes nothing.
  // Cost: constant, allocates nothing. Throws: nothing.
  Xlist* RemoveFirst() noexcept;

  // Does: counts the nodes of the ring other than this object by walking it once.
  // No count is stored anywhere. Cost: proportional to the ring's size. Throws: nothing.
  std::int32_t Count() const noexcept;
};

static_assert(sizeof(Xlist) == 2 * sizeof(Xlist*), "an Xlist node is two links and nothing else");
