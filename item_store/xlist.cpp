#include "item_store/xlist.h"

#include <cassert>

namespace {

// Debug builds check that the links around a node agree before they are changed.
[[maybe_unused]] bool LinksAgree(const Xlist* x) noexcept {
  return x->Next->Prev == x && x->Prev->Next == x;
}

} // namespace

Xlist::Xlist() noexcept : Next(this), Prev(this) {}

void Xlist::Insert(Xlist* node) noexcept {
  assert(LinksAgree(this));
  Xlist* first = Next;
  node->Next = first;
  Next = node;
  first->Prev = node;
  node->Prev = this;
}

Xlist* Xlist::RemoveFirst() noexcept {
  Xlist* first = Next;
  // The node after the head is its own successor only when it is the head: the ring is empty.
  if (first->Next == first) {
    return nullptr;
  }
  assert(LinksAgree(first));
  Next = first->Next;
  Next->Prev = this;
  first->Next = first;
  first->Prev = first;
  return first;
}

std::int32_t Xlist::Count() const noexcept {
  const Xlist* p = Next;
  std::int32_t n = 0;
  // Stops on the node whose successor is the first node: the head itself after one lap.
  while (p->Next != Next) {
    p = p->Next;
    ++n;
  }
  return n;
}
