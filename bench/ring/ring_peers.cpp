#include "ring_peers.h"

#include <map>

namespace xlist_bench {

const Xlist& XlistRingOf(std::int64_t size) {
  static std::map<std::int64_t, Xlist*> rings;
  Xlist*& head = rings[size];
  if (head == nullptr) {
    head = new Xlist;
    for (std::int64_t i = 0; i < size; ++i) {
      head->Insert(new Xlist);
    }
  }
  return *head;
}

const std::list<EmptyItem>& StdListOf(std::int64_t size) {
  static std::map<std::int64_t, std::list<EmptyItem>*> lists;
  std::list<EmptyItem>*& list = lists[size];
  if (list == nullptr) {
    list = new std::list<EmptyItem>;
    for (std::int64_t i = 0; i < size; ++i) {
      list->push_front(EmptyItem{});
    }
  }
  return *list;
}

const BoostRing& BoostRingOf(std::int64_t size) {
  static std::map<std::int64_t, BoostRing*> rings;
  BoostRing*& ring = rings[size];
  if (ring == nullptr) {
    ring = new BoostRing;
    for (std::int64_t i = 0; i < size; ++i) {
      ring->push_front(*new BoostItem);
    }
  }
  return *ring;
}

// Link by link with the iterators: std::distance over a whole list may read a stored size.
std::int32_t CountByIterators(const std::list<EmptyItem>& list) noexcept {
  std::int32_t n = 0;
  for (auto it = list.begin(), end = list.end(); it != end; ++it) {
    ++n;
  }
  return n;
}

std::size_t CountBySize(const BoostRing& ring) noexcept {
  return ring.size();
}

} // namespace xlist_bench
