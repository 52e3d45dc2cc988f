#include "suspend.h"

#include "window_system.h"

#include <cstdlib>

namespace vcl::web {

namespace {

// While suspended, the program's stack is kept in a heap block that Asyncify allocates at the
// moment of suspending (XLIST_ASYNCIFY_STACK_SIZE bytes and a small header). When the ring has
// filled the heap, that allocation would fail and the program would be resumed from nothing.
// So the block is set aside here for the whole run and handed back to the heap just before
// each wait, where the wait's own allocation takes it; on resuming it is set aside again.
constexpr std::size_t WaitBlockSize = XLIST_ASYNCIFY_STACK_SIZE + 64;

class WaitBlock {
public:
  WaitBlock() noexcept { Keep(); }

  void Keep() noexcept {
    if (!Block_) {
      Block_ = std::malloc(WaitBlockSize);
    }
  }

  void HandOver() noexcept {
    std::free(Block_);
    Block_ = nullptr;
  }

private:
  void* Block_ = nullptr;
};

WaitBlock TheWaitBlock;

} // namespace

PageEvent WaitForEvent() {
  TheWaitBlock.HandOver();
  PageEvent event{};
  event.Handle = xlist_next_event(&event.Kind);
  TheWaitBlock.Keep();
  return event;
}

void WaitForMessageBox(const char* title, const char* message) noexcept {
  TheWaitBlock.HandOver();
  xlist_show_message(title, message);
  TheWaitBlock.Keep();
}

} // namespace vcl::web
