// Errors shown to the user: a modal message box on the page.

#include "suspend.h"
#include "vcl/backend.h"
#include "window_system.h"

namespace vcl::backend {

void ShowError(const String& title, const String& message) noexcept {
  const char* shownTitle = title.IsEmpty() ? XLIST_PROGRAM_NAME : title.c_str();
  if (xlist_page_available()) {
    web::WaitForMessageBox(shownTitle, message.c_str());
  } else {
    xlist_print_error(shownTitle, message.c_str());
  }
}

} // namespace vcl::backend
