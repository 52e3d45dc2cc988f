#include "vcl/application.h"
#include "vcl/winmain.h"

// The program reads no command line: WinMain gets none, and the toolkit only the program name
// (see the back end's Initialize).
int main() {
  constexpr int showNormal = 1;
  const int status = WinMain(nullptr, nullptr, nullptr, showNormal);
  // The windows and the toolkit go now, before the exit handlers: those destroy Qt's own static
  // data, and windows or a QApplication outliving it crash on the way out.
  vcl::Application->Finalize(status);
  return status;
}
