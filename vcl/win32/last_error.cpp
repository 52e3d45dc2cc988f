#include "last_error.h"

#include "text_conversion.h"
#include "vcl/exception.h"
#include "windows_api.h"

#include <string>

namespace vcl::win32 {

void ThrowLastError(const String& what) {
  const DWORD code = GetLastError();
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring reason = length > 0 ? std::wstring(buffer, length) : std::wstring();
  LocalFree(buffer);
  while (!reason.empty() &&
         (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.')) {
    reason.pop_back();
  }
  String message = what + " (error " + std::to_string(code);
  if (!reason.empty()) {
    message += ": " + FromWide(reason);
  }
  throw EPlatformError(message + ")");
}

} // namespace vcl::win32
