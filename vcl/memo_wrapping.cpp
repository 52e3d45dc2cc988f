#include "vcl/memo_wrapping.h"

#include <algorithm>

namespace vcl {

namespace {

// The UTF-16 units of one UTF-8 byte: a lead byte starts a character of one unit, or of two
// past the Basic Multilingual Plane; a continuation byte adds none.
std::size_t UnitsOf(unsigned char byte) noexcept {
  if ((byte & 0xC0) == 0x80) {
    return 0;
  }
  return byte >= 0xF0 ? 2 : 1;
}

std::u16string Utf16Of(const std::string& utf8) {
  std::u16string text;
  text.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
    for (std::size_t i = 1; i < length && at + i < utf8.size(); ++i) {
      code = (code << 6) | (static_cast<char32_t>(static_cast<unsigned char>(utf8[at + i])) & 0x3F);
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      text += static_cast<char16_t>(0xD800 + (code >> 10));
      text += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      text += static_cast<char16_t>(code);
    }
    at += length;
  }
  return text;
}

// A space a toolkit breaks a line at: white space but the no-break spaces and line breaks.
bool IsBreakPoint(char16_t unit) noexcept {
  switch (unit) {
  case u' ':
  case u'\t':
  case u'\v':
  case u'\f':
  case u'\x1680':
  case u'\x205F':
  case u'\x3000':
    return true;
  default:
    return unit >= u'\x2000' && unit <= u'\x200A' && unit != u'\x2007';
  }
}

} // namespace

TMemoShape TMemoShape::Of(const String& text) {
  TMemoShape shape;
  shape.Append(text);
  return shape;
}

void TMemoShape::Append(const String& text) {
  const std::string& utf8 = text.Utf8();
  if (utf8.empty()) {
    return;
  }
  for (const char byte : utf8) {
    if (byte == '\n') {
      ++LineBreaks_;
      ++Length_;
      LastLine_ = 0;
    } else {
      const std::size_t units = UnitsOf(static_cast<unsigned char>(byte));
      Length_ += units;
      LastLine_ += units;
      LongestLine_ = std::max(LongestLine_, LastLine_);
    }
  }
  Empty_ = false;
  EndsWithBreak_ = utf8.back() == '\n';
}

int TMemoShape::LineCount() const noexcept {
  if (Empty_) {
    return 0;
  }
  return EndsWithBreak_ ? LineBreaks_ : LineBreaks_ + 1;
}

bool WrapsLines(std::size_t longestLine, const backend::MemoLimits& limits) noexcept {
  return limits.LongestWrappedLine == 0 || longestLine <= limits.LongestWrappedLine;
}

bool WrapsAnywhere(std::u16string_view line, const backend::MemoLimits& limits) noexcept {
  if (limits.LongestWord == 0 || line.size() <= limits.LongestWord) {
    return false;
  }
  std::size_t run = 0;
  for (const char16_t unit : line) {
    run = IsBreakPoint(unit) ? 0 : run + 1;
    if (run > limits.LongestWord) {
      return true;
    }
  }
  return false;
}

std::vector<std::size_t> PieceEnds(const String& text, std::size_t longestLine,
                                   const backend::MemoLimits& limits) {
  const std::size_t piece = limits.PieceLength;
  std::vector<std::size_t> ends;
  if (piece == 0 || longestLine <= piece) {
    return ends;
  }
  const std::u16string units = Utf16Of(text.Utf8());
  for (std::size_t line = 0; line <= units.size();) {
    const std::size_t lineEnd = std::min(units.find(u'\n', line), units.size());
    for (std::size_t at = line; lineEnd - at > piece;) {
      const std::size_t space = std::u16string_view(units).substr(at, piece).find_last_of(u' ');
      std::size_t end = space != std::u16string::npos && space > 0 ? at + space + 1 : at + piece;
      // Never between the two halves of a character past the Basic Multilingual Plane.
      if (end > at + 1 && units[end - 1] >= 0xD800 && units[end - 1] < 0xDC00) {
        --end;
      }
      ends.push_back(end);
      at = end;
    }
    line = lineEnd + 1;
  }
  return ends;
}

} // namespace vcl
