#include "vcl/winmain.h"

// The program reads no command line: WinMain gets none, and the toolkit only the program name
// (see the back end's Initialize).
int main() {
  constexpr int showNormal = 1;
  return WinMain(nullptr, nullptr, nullptr, showNormal);
}
