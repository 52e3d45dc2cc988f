// What the memory tests do to the program from the page: functions the test calls through the
// page's Module object while the program waits for input.

#include <cstdlib>
#include <emscripten.h>
#include <vector>

#ifdef XLIST_TEST_FAILING_ALLOCATOR
#include "shared/failing_allocator.h"

extern "C" EMSCRIPTEN_KEEPALIVE void xlist_test_fail_next_allocation() {
  xlist_test::FailNextAllocation();
}
#endif

namespace {

struct Block {
  void* Start;
  long Size;
};

} // namespace

// Takes all of the heap the program may still grow to, then hands back the last blocks taken
// until at least `leave` bytes are free again; returns the bytes held. The blocks stay taken
// until the program ends. Largest first, so the heap fills to its last bytes.
extern "C" EMSCRIPTEN_KEEPALIVE long xlist_test_fill_memory(long leave) {
  static std::vector<Block> held;
  held.reserve(1 << 16);
  long total = 0;
  for (long size = 1 << 20; size >= 16; size /= 4) {
    while (held.size() < held.capacity()) {
      void* start = std::malloc(static_cast<std::size_t>(size));
      if (!start) {
        break;
      }
      held.push_back({start, size});
      total += size;
    }
  }
  for (long freed = 0; freed < leave && !held.empty(); held.pop_back()) {
    std::free(held.back().Start);
    freed += held.back().Size;
    total -= held.back().Size;
  }
  return total;
}
