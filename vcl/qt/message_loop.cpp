// The event loop.

#include "vcl/backend.h"
#include "vcl/event_dispatch.h"

#include <QtWidgets/QApplication>

namespace vcl::backend {

void RunLoop() {
  // What the toolkit throws outside any event's delivery (a window system event it could not
  // allocate, say) leaves its loop; it is shown like any other, and the loop starts again.
  for (;;) {
    try {
      QApplication::exec();
      return;
    } catch (...) {
      DispatchException();
    }
  }
}

void QuitLoop() {
  QApplication::exit(0);
}

} // namespace vcl::backend
