#include "program_end.h"
#include "vcl/winmain.h"

// The page starts the program the way Windows would, by WinMain. The program ends, and the page
// shows how, once the window is closed or the error it ends on has been read (program_end.h).
int main() {
  constexpr int showNormal = 1;
  const int status = WinMain(nullptr, nullptr, nullptr, showNormal);
  vcl::web::EndWhenDone(status);
  return status;
}
