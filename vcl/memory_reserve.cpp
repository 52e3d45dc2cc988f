#include "vcl/memory_reserve.h"

#include <cstdlib>
#include <cstring>

namespace vcl {

// The C heap, which operator new draws on too: a test's failing operator new is not consumed here.
void TMemoryReserve::Take() noexcept {
  if (Block_) {
    return;
  }
  Block_ = static_cast<char*>(std::malloc(Size_));
  if (Block_) {
    // Touched, so the pages are really the program's and not just promised by the system.
    std::memset(Block_, 0, Size_);
  }
}

void TMemoryReserve::Release() noexcept {
  std::free(Block_);
  Block_ = nullptr;
}

} // namespace vcl
