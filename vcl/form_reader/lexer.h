#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl::form_reader {

// Invalid: text the lexer could not read, kept as a token so that the fault is reported where
// the parser meets it (Text says what is wrong), not where the lexer looked ahead.
enum class TokenKind { End, Identifier, Integer, String, Symbol, Invalid };

// A token copies nothing of the text. Its Text: an identifier or symbol as written, a view into
// the text being read; a string's content (UTF-8, its quotes and character numbers resolved), a
// view into the lexer's own buffer, valid until the lexer reads the next string; what is wrong
// with an Invalid token, a view into the parser's.
struct Token {
  TokenKind Kind = TokenKind::End;
  std::string_view Text;
  std::int32_t Integer = 0;
  int Line = 1;
};

// What the lexer could not read; the parser turns it into an EReadError naming the object and
// property it was reading.
struct LexError {
  int Line;
  std::string What;
};

// Splits form text into tokens. Throws LexError on a character that starts no token, an
// unterminated string, a bad character number or an integer out of 32-bit range.
class Lexer {
public:
  explicit Lexer(std::string_view text) : Text_(text) {}

  Token Next();

private:
  Token ReadString(int line);
  Token ReadInteger(int line);
  void SkipSpace();
  [[noreturn]] void Fail(int line, const std::string& what) const;

  std::string_view Text_;
  size_t Pos_ = 0;
  int Line_ = 1;
  // The content of the last string read.
  std::string Content_;
};

} // namespace vcl::form_reader
