#include "vcl/memory_reserve.h"

#include <cstring>
#include <new>

namespace vcl {

void TMemoryReserve::Take() noexcept {
  if (Block_) {
    return;
  }
  Block_.reset(new (std::nothrow) char[Size_]);
  if (Block_) {
    // Touched, so the pages are really the program's and not just promised by the system.
    std::memset(Block_.get(), 0, Size_);
  }
}

void TMemoryReserve::Release() noexcept {
  Block_.reset();
}

} // namespace vcl
