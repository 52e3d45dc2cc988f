#pragma once

#include "item_store/xlist.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace xlist_bench {

// The hardware's floor for walking a ring: one dependent load per step through an array of
// cells laid out like the ring's nodes (each at its node's distance from the others, so in the
// same address order and across the same cache lines), with nothing else in the loop.
class PointerChase {
public:
  explicit PointerChase(const Xlist& head);

  // Steps from the first cell to the end, one cell at a time.
  std::int32_t Count() const noexcept;

private:
  struct Cell {
    const Cell* Next;
  };
  struct FreeStorage {
    void operator()(std::byte* storage) const noexcept;
  };

  std::unique_ptr<std::byte, FreeStorage> storage_;
  const Cell* first_ = nullptr;
  const Cell* end_ = nullptr;
};

} // namespace xlist_bench
