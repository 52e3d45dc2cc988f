#pragma once

// Every file of this back end reaches the Windows API through this header. <windows.h> defines
// some of the class library's own names (ANSI_CHARSET, DEFAULT_CHARSET ...) as macros, so the
// library's declarations must be read first; after it, those names are the macros' values.
#include "vcl/graphics.h"

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on
