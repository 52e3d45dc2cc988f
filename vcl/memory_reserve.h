#pragma once

#include <array>
#include <cstddef>

namespace vcl {

// Memory set aside while the program runs and handed back to the heap when an allocation has
// failed, so that the error box, which needs memory of its own, can still be made. Without it
// the toolkit runs out while building the box and the program crashes instead of saying why.
// Held as blocks small enough for the heap to serve from its own free memory: what the box
// used and gave back can be set aside again, where one large block would need fresh address
// space that the box has just taken. A reserve kept for one allocation of a known size, handed
// back just before it, is one block of that size.
class TMemoryReserve {
public:
  static constexpr std::size_t DefaultBlockSize = 64 << 10;

  // Size is rounded down to whole blocks of blockSize bytes, at most 64 of them.
  explicit TMemoryReserve(std::size_t size, std::size_t blockSize = DefaultBlockSize) noexcept;
  TMemoryReserve(const TMemoryReserve&) = delete;
  TMemoryReserve& operator=(const TMemoryReserve&) = delete;
  ~TMemoryReserve() { Release(); }

  // Sets aside what of the reserve is not held and there is memory for. Never throws.
  void Take() noexcept;
  // Whether at least half of the reserve is held, room enough for the box (the rest is asked
  // for again at the next Take: the heap's own blocks, the box's among them, may leave a piece
  // too small for the last block).
  bool HoldsHalf() const noexcept;
  // Hands the reserve back to the heap.
  void Release() noexcept;

private:
  std::size_t BlockSize_;
  std::size_t Count_;
  std::array<void*, 64> Blocks_{};
};

} // namespace vcl
