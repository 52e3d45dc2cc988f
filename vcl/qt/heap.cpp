// The C library gives each thread that allocates a heap of its own and reserves 64 MiB of
// address space for each heap at once. Under an address-space limit such a reserve takes the
// headroom in one step the budget cannot foresee; refused, the thread maps a page of its own for
// each block it allocates: measured, the toolkit's reader of the display did so for every event
// it queued, and used up what was left within a few clicks, outside any handler, where the
// failure crossed the toolkit. One heap for every thread grows in small steps, as the budget
// measures it. (At start, too: the toolkit's two threads took 128 MiB this way, and starts under
// `ulimit -v` at 167 and 227-234 MiB ran out while the form was made.)

#include "heap.h"

#include <malloc.h>

namespace vcl::qt {

void UseOneHeap() noexcept {
  mallopt(M_ARENA_MAX, 1);
}

} // namespace vcl::qt
