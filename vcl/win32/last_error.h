#pragma once

#include "vcl/unicode_string.h"

namespace vcl::win32 {

// Throws EPlatformError: what failed, followed by Windows' own words for GetLastError().
[[noreturn]] void ThrowLastError(const String& what);

} // namespace vcl::win32
