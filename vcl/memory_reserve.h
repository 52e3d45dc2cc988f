#pragma once

#include <cstddef>

namespace vcl {

// Memory set aside while the program runs and handed back to the heap when an allocation has
// failed, so that the error box, which needs memory of its own, can still be made. Without it
// the toolkit runs out while building the box and the program crashes instead of saying why.
class TMemoryReserve {
public:
  explicit TMemoryReserve(std::size_t size) noexcept : Size_(size) {}
  TMemoryReserve(const TMemoryReserve&) = delete;
  TMemoryReserve& operator=(const TMemoryReserve&) = delete;
  ~TMemoryReserve() { Release(); }

  // Sets the reserve aside if it is not and there is memory for it. Never throws.
  void Take() noexcept;
  // Hands the reserve back to the heap.
  void Release() noexcept;

private:
  std::size_t Size_;
  char* Block_ = nullptr;
};

} // namespace vcl
