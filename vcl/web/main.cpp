#include "vcl/application.h"
#include "vcl/winmain.h"
#include "window_system.h"

// The page starts the program the way Windows would, by WinMain, and shows how it ended.
int main() {
  constexpr int showNormal = 1;
  const int status = WinMain(nullptr, nullptr, nullptr, showNormal);
  vcl::Application->Finalize(status);
  xlist_program_ended(status);
  return status;
}
