// The connection to the window system and the event loop.

#include "qt_messages.h"
#include "vcl/backend.h"
#include "vcl/exception.h"

#include <QtWidgets/QApplication>
#include <cerrno> // program_invocation_name: the C library keeps the name the program was started by

namespace vcl::backend {

namespace {

// Deleted by Shutdown alone, which the application object calls after its windows are gone; a
// static owner could be destroyed at exit before them.
QApplication* TheApplication = nullptr;

// The toolkit gets the program's name and no other argument: the program reads no command line.
// Both must outlive the QApplication.
int ArgumentCount = 1;
char* Arguments[] = {nullptr, nullptr};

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
  qt::BeginToolkitStart();
  try {
    TheApplication = new QApplication(ArgumentCount, Arguments);
  } catch (...) {
    qt::EndToolkitStart();
    throw;
  }
  qt::EndToolkitStart();
  // Closing the main form ends the run through the core, not through Qt's own rule.
  QApplication::setQuitOnLastWindowClosed(false);
}

void Shutdown() noexcept {
  delete TheApplication;
  TheApplication = nullptr;
}

String ProgramName() {
  return String(program_invocation_short_name);
}

void RunLoop() {
  QApplication::exec();
}

void QuitLoop() {
  QApplication::exit(0);
}

} // namespace vcl::backend
