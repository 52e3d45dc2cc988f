// The event loop.

#include "message_loop.h"

#include "element.h"
#include "program_end.h"
#include "vcl/backend.h"

#include <emscripten.h>

namespace vcl::web {

namespace {

bool Running = false;

} // namespace

bool LoopRunning() noexcept {
  return Running;
}

// One turn of the loop: the events queued since the last are delivered in order, then the page
// is asked to start the next turn when it queues another. Delivery stops while a message box
// is shown: the events after it are the box's continuation, delivered once it is dismissed.
// Nothing is delivered once the loop has been left: the window may be gone.
void ContinueLoop() noexcept {
  PageEvent event{};
  while (Running && !MessageBoxShown() && (event.Handle = xlist_take_event(&event.Kind)) != 0) {
    Deliver(event);
  }
  if (Running && !MessageBoxShown()) {
    xlist_wake_on_event();
  }
  EndIfDone();
}

bool DeliverQueuedEvents() noexcept {
  PageEvent event{};
  while (!MessageBoxShown() && (event.Handle = xlist_take_event(&event.Kind)) != 0) {
    Deliver(event);
  }
  return MessageBoxShown();
}

} // namespace vcl::web

// The page's entry for each turn of the loop, called when it queues an event.
extern "C" EMSCRIPTEN_KEEPALIVE void xlist_loop_turn() {
  vcl::web::ContinueLoop();
}

namespace vcl::backend {

// The browser cannot block, so the loop is not a loop on the stack: Run starts it and returns
// to the browser, and each event the page queues then calls the program back for one turn. The
// program ends once the loop has been left (program_end.cpp), after what WinMain did when Run
// returned.
void RunLoop() {
  web::Running = true;
  web::ContinueLoop();
}

void QuitLoop() {
  web::Running = false;
}

} // namespace vcl::backend
