#include "vcl/memory_reserve.h"

#include <algorithm>
#include <cstdlib>

namespace vcl {

TMemoryReserve::TMemoryReserve(std::size_t size, std::size_t blockSize) noexcept
    : BlockSize_(blockSize),
      Count_(std::min(size / blockSize, std::tuple_size_v<decltype(Blocks_)>)) {}

// The C heap, which operator new draws on too: the memory budget and a test's failing
// allocation do not refuse it, and a failure is seen here and tried again at the next press.
void TMemoryReserve::Take() noexcept {
  for (std::size_t i = 0; i < Count_; ++i) {
    // Left untouched: what runs out first is address space, which a block holds either way,
    // and an untouched block costs the program no resident memory.
    if (!Blocks_[i]) {
      Blocks_[i] = std::malloc(BlockSize_);
    }
  }
}

bool TMemoryReserve::HoldsHalf() const noexcept {
  const auto held = static_cast<std::size_t>(
      std::count_if(Blocks_.begin(), Blocks_.begin() + static_cast<std::ptrdiff_t>(Count_),
                    [](const void* block) { return block != nullptr; }));
  return 2 * held >= Count_;
}

void TMemoryReserve::Release() noexcept {
  for (void*& block : Blocks_) {
    std::free(block);
    block = nullptr;
  }
}

} // namespace vcl
