// The page as the window system, and the event loop.

#include "element.h"
#include "suspend.h"
#include "vcl/exception.h"

namespace vcl::backend {

namespace {

bool QuitRequested = false;

} // namespace

void Initialize() {
  if (!xlist_page_available()) {
    throw EPlatformError("Cannot open the window: the program runs without a page (no document "
                         "to draw on). Open it through its index.html in a web browser.");
  }
}

void Shutdown() noexcept {}

String ProgramName() {
  return "xlist";
}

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
