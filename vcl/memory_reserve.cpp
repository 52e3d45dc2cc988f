#include "vcl/memory_reserve.h"

#include <cstdlib>

namespace vcl {

// The C heap, which operator new draws on too: a test's failing operator new is not consumed here.
void TMemoryReserve::Take() noexcept {
  if (Block_) {
    return;
  }
  // Left untouched: what runs out first is address space, which the block holds either way,
  // and an untouched block costs the program no resident memory.
  Block_ = static_cast<char*>(std::malloc(Size_));
}

void TMemoryReserve::Release() noexcept {
  std::free(Block_);
  Block_ = nullptr;
}

} // namespace vcl
