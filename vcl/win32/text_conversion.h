#pragma once

// The edge between the class library's text (UTF-8, "\n" line breaks) and the wide API's
// (UTF-16, "\r\n" in edit controls). Conversions happen here and nowhere else.

#include "vcl/unicode_string.h"

#include <string>
#include <string_view>

namespace vcl::win32 {

std::wstring ToWide(std::string_view utf8);
String FromWide(std::wstring_view utf16);

// "\n" -> "\r\n" for an edit control; a "\r\n" already there stays as it is.
std::wstring ToControlText(const String& text);
// "\r\n" -> "\n" from an edit control.
String FromControlText(std::wstring_view text);

} // namespace vcl::win32
