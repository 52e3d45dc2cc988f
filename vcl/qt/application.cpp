// The connection to the window system.

#include "deadline.h"
#include "heap.h"
#include "qt_messages.h"
#include "start_guard.h"
#include "vcl/backend.h"
#include "vcl/event_dispatch.h"
#include "vcl/exception.h"

#include <QtGui/QAccessible>
#include <QtWidgets/QApplication>
#include <cerrno> // program_invocation_name: the C library keeps the name the program was started by
#include <chrono>

namespace vcl::backend {

namespace {

// The toolkit's own work between the program's handlers (painting, layout) allocates too, and
// when memory runs out its std::bad_alloc would leave the event loop and end the program. It is
// shown like a handler's exception instead, and the loop goes on.
class GuardedApplication : public QApplication {
public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (...) {
      DispatchException();
      return false;
    }
  }
};

// Deleted by Shutdown alone, which the application object calls after its windows are gone; a
// static owner could be destroyed at exit before them.
QApplication* TheApplication = nullptr;

// The toolkit gets the program's name and no other argument: the program reads no command line.
// Both must outlive the QApplication.
int ArgumentCount = 1;
char* Arguments[] = {nullptr, nullptr};

// A teardown takes milliseconds; this is long enough for any that is not stuck.
constexpr auto TeardownLimit = std::chrono::seconds(5);

bool IsUnset(const char* name) {
  return qEnvironmentVariableIsEmpty(name);
}

} // namespace

void Initialize() {
  if (TheApplication) {
    return;
  }
  if (IsUnset("QT_QPA_PLATFORM") && IsUnset("DISPLAY") && IsUnset("WAYLAND_DISPLAY")) {
    throw EPlatformError("Cannot open the window: there is no display (neither DISPLAY nor "
                         "WAYLAND_DISPLAY is set). Run the program on a desktop.");
  }
  Arguments[0] = program_invocation_name;
  qt::UseOneHeap();
  qt::PrepareLimitedStart();
  qt::BeginToolkitStart();
  try {
    const qt::TWatchedStart watch;
    TheApplication = new GuardedApplication(ArgumentCount, Arguments);
    // The accessibility bridge is made at its first use and waits for a thread of its own (the
    // session bus's): made here, under the watch, not at the first widget's text.
    static_cast<void>(QAccessible::isActive());
  } catch (...) {
    qt::EndToolkitStart();
    throw;
  }
  qt::EndToolkitStart();
  // Closing the main form ends the run through the core, not through Qt's own rule.
  QApplication::setQuitOnLastWindowClosed(false);
}

void Shutdown(int exitStatus) noexcept {
  // Qt's Wayland connection can wait forever for one of its reader threads while it is torn
  // down (the other left a read prepared and unread: about one end in ten under load). The run
  // is over by then, so a teardown that does not end in time ends the process with its status.
  qt::TDeadline deadline;
  if (QGuiApplication::platformName() == "wayland") {
    static_cast<void>(deadline.Arm(TeardownLimit, exitStatus,
                                   "the Wayland connection did not close in time; ended without "
                                   "waiting for it"));
  }
  delete TheApplication;
  TheApplication = nullptr;
}

String ProgramName() {
  return String(program_invocation_short_name);
}

} // namespace vcl::backend
