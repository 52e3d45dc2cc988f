// The page as the window system: nothing to connect to, only a document to draw on.

#include "vcl/backend.h"
#include "vcl/exception.h"
#include "window_system.h"

namespace vcl::backend {

void Initialize() {
  if (!xlist_page_available()) {
    throw EPlatformError("Cannot open the window: the program runs without a page (no document "
                         "to draw on). Open it through its index.html in a web browser.");
  }
}

void Shutdown(int /*exitStatus*/) noexcept {}

String ProgramName() {
  return XLIST_PROGRAM_NAME;
}

} // namespace vcl::backend
