#include "suspend.h"

#include "vcl/memory_reserve.h"
#include "window_system.h"

namespace vcl::web {

namespace {

// While suspended, the program's stack is kept in a heap block that Asyncify allocates at the
// moment of suspending (XLIST_ASYNCIFY_STACK_SIZE bytes and a small header). When the ring has
// filled the heap, that allocation would fail and the program would be resumed from nothing.
// So the block is set aside for the whole run and handed back to the heap just before each
// wait, where the wait's own allocation takes it; on resuming it is set aside again.
constexpr std::size_t WaitBlockSize = XLIST_ASYNCIFY_STACK_SIZE + 64;

// Set aside when the program starts, before anything else can fill the heap.
class WaitBlock : public TMemoryReserve {
public:
  WaitBlock() noexcept : TMemoryReserve(WaitBlockSize) { Take(); }
};

WaitBlock TheWaitBlock;

} // namespace

int WaitForEvent() {
  TheWaitBlock.Release();
  const int event = xlist_next_event();
  TheWaitBlock.Take();
  return event;
}

void WaitForMessageBox(const char* title, const char* message) noexcept {
  TheWaitBlock.Release();
  xlist_show_message(title, message);
  TheWaitBlock.Take();
}

} // namespace vcl::web
