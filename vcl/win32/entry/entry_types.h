#pragma once

// What the program's entry point needs from Windows: HINSTANCE, LPSTR and WINAPI. This build's
// entry is the real WinMain of the GUI subsystem.
#include "vcl/win32/windows_api.h"
