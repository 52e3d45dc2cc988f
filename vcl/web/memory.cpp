// The memory left to the page's program: the memory maximum it was built with against what its
// heap holds in use. What the page draws lives outside this memory, in the browser.

#include "vcl/backend.h"

#include <cstdint>
#include <emscripten/heap.h>
#include <malloc.h>
#include <unistd.h>

namespace vcl::backend {

std::size_t MemoryHeadroom() noexcept {
  // Counted exactly where it matters, far below this.
  constexpr std::size_t Enough = 256u << 20;
  // Above the heap's break the memory can still grow to the maximum; below it, the heap's free
  // blocks can be handed out again. Counting those walks every block of the heap, some 2 ms a
  // press in Firefox with 10^6 items in the ring, so they are counted only when the rest is short.
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t maximum = emscripten_get_heap_max();
  const std::size_t above = end < maximum ? maximum - end : 0;
  if (above >= Enough) {
    return above;
  }
  return above + static_cast<std::size_t>(mallinfo().fordblks);
}

// The page's text, its repaint and its message box are the browser's: the program's own memory
// needs room only for the line's copy handed to the page.
MemoryNeeds PressMemoryNeeds() noexcept {
  return {.Floor = 1 << 10, .Budget = 4 << 10};
}

} // namespace vcl::backend
