// Errors shown to the user: a modal message box on the page.

#include "message_loop.h"
#include "program_end.h"
#include "vcl/backend.h"
#include "window_system.h"

#include <emscripten.h>

namespace vcl::backend {

// The page cannot wait on the stack for the box: ShowError returns while the box is shown, and
// the page keeps it modal (no input reaches the windows). What the program waits for meanwhile
// (the next events, its end after a start-up error) is its continuation, run once the user has
// dismissed the box (xlist_message_dismissed).
void ShowError(const String& title, const String& message) noexcept {
  const char* shownTitle = title.IsEmpty() ? XLIST_PROGRAM_NAME : title.c_str();
  if (xlist_page_available()) {
    xlist_show_message(shownTitle, message.c_str());
  } else {
    xlist_print_error(shownTitle, message.c_str());
  }
}

} // namespace vcl::backend

namespace vcl::web {

bool MessageBoxShown() noexcept {
  return xlist_message_shown() != 0;
}

} // namespace vcl::web

// The page's entry for the last box dismissed.
extern "C" EMSCRIPTEN_KEEPALIVE void xlist_message_dismissed() {
  if (vcl::web::LoopRunning()) {
    vcl::web::ContinueLoop();
  } else {
    vcl::web::EndIfDone();
  }
}
