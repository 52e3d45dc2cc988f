#pragma once

#include "vcl/library_work.h"

#include <string>
#include <string_view>

namespace vcl {

// The class library's string type: Unicode text, kept as UTF-8. Back ends convert at their
// edge (UTF-16 for Win32, QString for Qt); nothing inside the library cares about encodings.
// Its text is the library's work (vcl/library_work.h): made and joined whatever the memory
// budget of a press.
class String {
public:
  String() = default;
  // 8-bit zero-terminated text, read as UTF-8 (plain ASCII is the common case).
  String(const char* text) : Utf8_(Copy(text ? text : "")) {}
  String(std::string_view utf8) : Utf8_(Copy(utf8)) {}
  String(std::string utf8) : Utf8_(std::move(utf8)) {}

  const std::string& Utf8() const noexcept { return Utf8_; }
  const char* c_str() const noexcept { return Utf8_.c_str(); }
  bool IsEmpty() const noexcept { return Utf8_.empty(); }

  String& operator+=(const String& tail) {
    const TLibraryWork work;
    Utf8_ += tail.Utf8_;
    return *this;
  }
  friend String operator+(String head, const String& tail) { return head += tail; }
  friend bool operator==(const String&, const String&) = default;

private:
  static std::string Copy(std::string_view text) {
    const TLibraryWork work;
    return std::string(text);
  }

  std::string Utf8_;
};

// The class library's vocabulary (keywords, property names, constants) ignores the case of
// ASCII letters.
inline bool SameText(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) {
      return false;
    }
  }
  return true;
}

} // namespace vcl
