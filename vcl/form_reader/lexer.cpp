#include "vcl/form_reader/lexer.h"

namespace vcl::form_reader {

namespace {

// The syntax's letters and digits are ASCII whatever the C locale says: tested here, not by a
// call into the C library for every character read.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsIdentifierChar(char c) {
  return IsIdentifierStart(c) || IsDigit(c);
}
bool IsPrintable(char c) {
  return c >= ' ' && c <= '~';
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
  switch (c) {
  case '=':
  case ':':
  case '.':
  case ',':
  case '(':
  case ')':
  case '[':
  case ']':
    token.Kind = TokenKind::Symbol;
    token.Text = Text_.substr(Pos_++, 1);
    return token;
  default:
    break;
  }
  if (IsPrintable(c)) {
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
  Content_.clear();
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
      AppendUtf8(Content_, code);
      continue;
    }
    ++Pos_; // opening quote
    for (;;) {
      // The run up to the next quote goes in at once; a quote doubled is one quote of the text.
      size_t end = Pos_;
      while (end < Text_.size() && Text_[end] != '\'' && Text_[end] != '\n' && Text_[end] != '\r') {
        ++end;
      }
      if (end == Text_.size() || Text_[end] != '\'') {
        Fail(line, "unterminated string");
      }
      Content_.append(Text_.substr(Pos_, end - Pos_));
      Pos_ = end + 1;
      if (Pos_ < Text_.size() && Text_[Pos_] == '\'') {
        Content_ += '\'';
        ++Pos_;
        continue;
      }
      break;
    }
  }
  Token token;
  token.Kind = TokenKind::String;
  token.Text = Content_;
  token.Line = line;
  return token;
}

} // namespace vcl::form_reader
