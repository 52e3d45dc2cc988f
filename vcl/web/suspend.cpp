#include "suspend.h"

#include "vcl/memory_reserve.h"
#include "window_system.h"

namespace vcl::web {

namespace {

// While suspended, the program's stack is kept in a heap block that Asyncify allocates at the
// moment of suspending (XLIST_ASYNCIFY_STACK_SIZE bytes and a small header). When the ring has
// filled the heap, that allocation would fail and the program would be resumed from nothing.
// So a block of that size is set aside for the whole run and handed back to the heap just before
// each wait, where the wait's own allocation takes it; on resuming it is set aside again.
constexpr std::size_t WaitBlockSize = XLIST_ASYNCIFY_STACK_SIZE + 64;

class WaitBlock : public TMemoryReserve {
public:
  WaitBlock() noexcept : TMemoryReserve(WaitBlockSize, WaitBlockSize) { SetAside(); }

  // Not had while the heap is full: asked for again after the next wait.
  void SetAside() noexcept { Take(); }
};

WaitBlock TheWaitBlock;

} // namespace

PageEvent WaitForEvent() {
  TheWaitBlock.Release();
  PageEvent event{};
  event.Handle = xlist_next_event(&event.Kind);
  TheWaitBlock.SetAside();
  return event;
}

void WaitForMessageBox(const char* title, const char* message) noexcept {
  TheWaitBlock.Release();
  xlist_show_message(title, message);
  TheWaitBlock.SetAside();
}

} // namespace vcl::web
