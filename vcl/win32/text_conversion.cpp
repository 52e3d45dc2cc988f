#include "text_conversion.h"

#include "vcl/exception.h"
#include "windows_api.h"

namespace vcl::win32 {

std::wstring ToWide(std::string_view utf8) {
  if (utf8.empty()) {
    return {};
  }
  const int inputLength = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inputLength, nullptr, 0);
  if (length <= 0) {
    throw EPlatformError("Text cannot be converted for Windows: it is not valid UTF-8");
  }
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inputLength, wide.data(), length);
  return wide;
}

String FromWide(std::wstring_view utf16) {
  if (utf16.empty()) {
    return {};
  }
  const int inputLength = static_cast<int>(utf16.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), inputLength, nullptr, 0, nullptr, nullptr);
  if (length <= 0) {
    throw EPlatformError("Text from Windows cannot be converted to UTF-8");
  }
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), inputLength, utf8.data(), length, nullptr, nullptr);
  return String(std::move(utf8));
}

std::wstring ToControlText(const String& text) {
  const std::wstring wide = ToWide(text.Utf8());
  std::wstring result;
  result.reserve(wide.size() + wide.size() / 16);
  for (size_t i = 0; i < wide.size(); ++i) {
    if (wide[i] == L'\n' && (i == 0 || wide[i - 1] != L'\r')) {
      result += L'\r';
    }
    result += wide[i];
  }
  return result;
}

String FromControlText(std::wstring_view text) {
  std::wstring result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
      continue;
    }
    result += text[i];
  }
  return FromWide(result);
}

} // namespace vcl::win32
