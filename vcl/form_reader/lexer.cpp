#include "vcl/form_reader/lexer.h"

#include <cctype>

namespace vcl::form_reader {

namespace {

bool IsIdentifierStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentifierChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

} // namespace

void Lexer::Fail(int line, const std::string& what) const {
  throw LexError{line, what};
}

void Lexer::SkipSpace() {
  while (Pos_ < Text_.size()) {
    char c = Text_[Pos_];
    if (c == '\n') {
      ++Line_;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      return;
    }
    ++Pos_;
  }
}

Token Lexer::Next() {
  SkipSpace();
  Token token;
  token.Line = Line_;
  if (Pos_ == Text_.size()) {
    return token;
  }
  char c = Text_[Pos_];
  if (IsIdentifierStart(c)) {
    size_t start = Pos_;
    while (Pos_ < Text_.size() && IsIdentifierChar(Text_[Pos_])) {
      ++Pos_;
    }
    token.Kind = TokenKind::Identifier;
    token.Text = Text_.substr(start, Pos_ - start);
    return token;
  }
  if (IsDigit(c) ||
      ((c == '-' || c == '+') && Pos_ + 1 < Text_.size() && IsDigit(Text_[Pos_ + 1]))) {
    return ReadInteger(Line_);
  }
  if (c == '\'' || c == '#') {
    return ReadString(Line_);
  }
  if (std::string_view("=:.,()[]").find(c) != std::string_view::npos) {
    ++Pos_;
    token.Kind = TokenKind::Symbol;
    token.Text = std::string(1, c);
    return token;
  }
  if (std::isprint(static_cast<unsigned char>(c))) {
    Fail(Line_, std::string("unexpected character '") + c + "'");
  }
  Fail(Line_, "unexpected character with code " + std::to_string(static_cast<unsigned char>(c)));
}

Token Lexer::ReadInteger(int line) {
  bool negative = Text_[Pos_] == '-';
  if (Text_[Pos_] == '-' || Text_[Pos_] == '+') {
    ++Pos_;
  }
  // Accumulated as a negative number so that the most negative 32-bit value fits.
  std::int64_t value = 0;
  while (Pos_ < Text_.size() && IsDigit(Text_[Pos_])) {
    value = value * 10 - (Text_[Pos_] - '0');
    if (value < INT32_MIN) {
      Fail(line, "integer out of range");
    }
    ++Pos_;
  }
  if (!negative) {
    value = -value;
    if (value > INT32_MAX) {
      Fail(line, "integer out of range");
    }
  }
  if (Pos_ < Text_.size() && IsIdentifierChar(Text_[Pos_])) {
    Fail(line, "malformed number");
  }
  Token token;
  token.Kind = TokenKind::Integer;
  token.Integer = static_cast<std::int32_t>(value);
  token.Line = line;
  return token;
}

Token Lexer::ReadString(int line) {
  Token token;
  token.Kind = TokenKind::String;
  token.Line = line;
  while (Pos_ < Text_.size() && (Text_[Pos_] == '\'' || Text_[Pos_] == '#')) {
    if (Text_[Pos_] == '#') {
      ++Pos_;
      std::uint32_t code = 0;
      size_t start = Pos_;
      while (Pos_ < Text_.size() && IsDigit(Text_[Pos_]) && Pos_ - start < 7) {
        code = code * 10 + static_cast<std::uint32_t>(Text_[Pos_] - '0');
        ++Pos_;
      }
      if (Pos_ == start || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        Fail(line, "bad character number after '#'");
      }
      AppendUtf8(token.Text, code);
      continue;
    }
    ++Pos_; // opening quote
    for (;;) {
      if (Pos_ == Text_.size() || Text_[Pos_] == '\n' || Text_[Pos_] == '\r') {
        Fail(line, "unterminated string");
      }
      char c = Text_[Pos_++];
      if (c == '\'') {
        if (Pos_ < Text_.size() && Text_[Pos_] == '\'') {
          token.Text += '\'';
          ++Pos_;
          continue;
        }
        break;
      }
      token.Text += c;
    }
  }
  return token;
}

} // namespace vcl::form_reader
