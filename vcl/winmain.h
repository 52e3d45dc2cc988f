#pragma once

// The program's entry point, as the Windows GUI subsystem calls it. On Windows it is the real
// entry; elsewhere the class library's own main calls it. HINSTANCE, LPSTR and WINAPI come from
// the back end compiled in.
#include "entry_types.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
