#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl::form_reader {

// Invalid: text the lexer could not read, kept as a token so that the fault is reported where
// the parser meets it (Content says what is wrong), not where the lexer looked ahead.
enum class TokenKind { End, Identifier, Integer, String, Symbol, Invalid };

struct Token {
  TokenKind Kind = TokenKind::End;
  // An identifier or a symbol as written: a view into the text being read, which outlives the
  // tokens, so reading a name copies nothing.
  std::string_view Text;
  // A string's content (UTF-8, its quotes and character numbers resolved), or what is wrong.
  std::string Content;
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
};

} // namespace vcl::form_reader
