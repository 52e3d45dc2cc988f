#include "vcl/winmain.h"

#include "shell/main_window.h"
#include "vcl/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    vcl::Application->Initialize();
    vcl::Application->CreateForm(&Form1);
    vcl::Application->Run();
  } catch (vcl::Exception& E) {
    vcl::Application->ShowException(&E);
    return 1; // a start-up that failed was shown and is not reported as success
  } catch (...) {
    // Anything else (std::bad_alloc above all) is shown the same way rather than ending in a crash.
    vcl::Application->HandleException(nullptr);
    return 1;
  }
  return 0;
}
