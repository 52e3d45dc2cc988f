#include "pointer_chase.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <vector>

namespace xlist_bench {

namespace {

constexpr std::uintptr_t CacheLine = 64;

} // namespace

PointerChase::PointerChase(const Xlist& head) {
  std::vector<std::uintptr_t> walk;
  for (const Xlist* p = head.Next; p != &head; p = p->Next) {
    walk.push_back(reinterpret_cast<std::uintptr_t>(p));
  }
  // Each node's cell sits at the node's own distance from the lowest node, and at its offset
  // within a cache line, so the chase meets the same lines and pages in the same order. Gaps
  // between the nodes are never touched. The end cell, where the walk stops as the ring's
  // does at its head, follows the highest node.
  const auto [lowest, highest] = std::minmax_element(walk.begin(), walk.end());
  const std::uintptr_t base = walk.empty() ? 0 : *lowest - *lowest % CacheLine;
  const std::uintptr_t endOffset = walk.empty() ? 0 : *highest - base + sizeof(Xlist);
  const std::size_t bytes = (endOffset + sizeof(Cell) + CacheLine - 1) / CacheLine * CacheLine;
  storage_.reset(static_cast<std::byte*>(std::aligned_alloc(CacheLine, bytes)));
  if (!storage_) {
    throw std::bad_alloc();
  }

  auto cellAt = [&](std::uintptr_t offset) { return new (storage_.get() + offset) Cell{nullptr}; };
  Cell* end = cellAt(endOffset);
  end_ = end;
  first_ = end;
  Cell* previous = nullptr;
  for (const std::uintptr_t address : walk) {
    Cell* cell = cellAt(address - base);
    (previous == nullptr ? first_ : previous->Next) = cell;
    previous = cell;
  }
  if (previous != nullptr) {
    previous->Next = end;
  }
}

std::int32_t PointerChase::Count() const noexcept {
  std::int32_t n = 0;
  for (const Cell* p = first_; p != end_; p = p->Next) {
    ++n;
  }
  return n;
}

void PointerChase::FreeStorage::operator()(std::byte* storage) const noexcept {
  std::free(storage);
}

} // namespace xlist_bench
