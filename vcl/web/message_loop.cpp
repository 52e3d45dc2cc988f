// The event loop.

#include "message_loop.h"

#include "element.h"
#include "suspend.h"
#include "vcl/backend.h"

namespace vcl::backend {

namespace {

bool QuitRequested = false;

} // namespace

// The browser cannot block: each wait for an event suspends the program (Asyncify) and gives
// the page back to the browser until the user does something, so WinMain's order stands and
// Run returns only once the main window is closed.
void RunLoop() {
  QuitRequested = false;
  while (!QuitRequested) {
    web::Deliver(web::WaitForEvent());
  }
}

void QuitLoop() {
  QuitRequested = true;
}

} // namespace vcl::backend

namespace vcl::web {

void DeliverQueuedEvents() noexcept {
  PageEvent event{};
  while ((event.Handle = xlist_take_event(&event.Kind)) != 0) {
    Deliver(event);
  }
}

} // namespace vcl::web
