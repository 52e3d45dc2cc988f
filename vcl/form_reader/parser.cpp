#include "vcl/form_reader/form_tree.h"
#include "vcl/form_reader/lexer.h"
#include "vcl/unicode_string.h"

namespace vcl::form_reader {

namespace {

bool IsKeyword(const Token& token, std::string_view keyword) {
  return token.Kind == TokenKind::Identifier && SameText(token.Text, keyword);
}

std::string Describe(const Token& token) {
  switch (token.Kind) {
  case TokenKind::End:
    return "the end of the text";
  case TokenKind::Identifier:
  case TokenKind::Symbol:
    return "'" + std::string(token.Text) + "'";
  case TokenKind::Integer:
    return "the number " + std::to_string(token.Integer);
  case TokenKind::String:
    return "a string";
  case TokenKind::Invalid:
    return std::string(token.Text);
  }
  return "?";
}

class Parser {
public:
  explicit Parser(std::string_view text) : Lexer_(text) { Advance(); }

  ObjectNode ParseRoot() {
    ObjectNode root = ParseObject(1);
    if (Current_.Kind != TokenKind::End) {
      Fail({"unexpected ", Describe(Current_), " after the end of object ", root.Name.Utf8()});
    }
    return root;
  }

private:
  // The parser looks one token ahead, while it still names the object and property before
  // it; a lexer fault waits in the token until the parser reaches it.
  void Advance() {
    try {
      Current_ = Lexer_.Next();
    } catch (const LexError& error) {
      Fault_ = error.What;
      Current_ = Token{TokenKind::Invalid, Fault_, 0, error.Line};
    }
  }

  // Fails on the current token; a token the lexer could not read says so itself.
  [[noreturn]] void Fail(std::initializer_list<std::string_view> what) const {
    if (Current_.Kind == TokenKind::Invalid) {
      FailAt(Current_.Line, Object_, Property_, {Current_.Text});
    }
    FailAt(Current_.Line, Object_, Property_, what);
  }

  bool IsSymbol(char symbol) const {
    return Current_.Kind == TokenKind::Symbol && Current_.Text[0] == symbol;
  }

  void ExpectSymbol(char symbol) {
    if (!IsSymbol(symbol)) {
      Fail({"expected '", std::string_view(&symbol, 1), "', found ", Describe(Current_)});
    }
    Advance();
  }

  // The name, as a view into the text.
  std::string_view ExpectIdentifier(const char* what) {
    if (Current_.Kind != TokenKind::Identifier) {
      Fail({"expected ", what, ", found ", Describe(Current_)});
    }
    const std::string_view name = Current_.Text;
    Advance();
    return name;
  }

  ObjectNode ParseObject(int depth) {
    if (depth > MaxObjectDepth) {
      Fail({"objects nested deeper than ", std::to_string(MaxObjectDepth)});
    }
    if (!IsKeyword(Current_, "object")) {
      Fail({"expected 'object', found ", Describe(Current_)});
    }
    ObjectNode node;
    node.Line = Current_.Line;
    Advance();
    const std::string_view name = ExpectIdentifier("an object name");
    node.Name = name;
    ExpectSymbol(':');
    node.ClassName = ExpectIdentifier("a class name");
    const std::string_view outer = Object_;
    Object_ = name;
    while (!IsKeyword(Current_, "end")) {
      if (Current_.Kind == TokenKind::End) {
        Fail({"missing 'end' of the object opened on line ", std::to_string(node.Line)});
      }
      if (IsKeyword(Current_, "object")) {
        node.Children.push_back(ParseObject(depth + 1));
      } else {
        node.Properties.push_back(ParseProperty());
      }
    }
    Advance();
    Object_ = outer;
    return node;
  }

  PropertyNode ParseProperty() {
    PropertyNode property;
    property.Line = Current_.Line;
    property.Path = ExpectIdentifier("a property name or 'end'");
    Property_ = property.Path;
    while (IsSymbol('.')) {
      Advance();
      // Grown in place, so a long dotted path costs its length, not its length squared.
      const std::string_view name = ExpectIdentifier("a property name after '.'");
      property.Path += '.';
      property.Path += name;
      Property_ = property.Path;
    }
    ExpectSymbol('=');
    property.Value = ParseValue(true);
    Property_ = {};
    return property;
  }

  Value ParseValue(bool allowList) {
    Value value;
    value.Line = Current_.Line;
    switch (Current_.Kind) {
    case TokenKind::Integer:
      value.Kind = ValueKind::Integer;
      value.Integer = Current_.Integer;
      Advance();
      return value;
    case TokenKind::String:
      value.Kind = ValueKind::String;
      value.Text = Current_.Text;
      Advance();
      return value;
    case TokenKind::Identifier:
      if (IsKeyword(Current_, "end") || IsKeyword(Current_, "object")) {
        break; // a keyword is never a value: the value is missing
      }
      value.Kind = ValueKind::Identifier;
      value.Text = Current_.Text;
      Advance();
      return value;
    case TokenKind::Symbol:
      if (IsSymbol('[')) {
        return ParseSet(std::move(value));
      }
      if (IsSymbol('(') && allowList) {
        return ParseList(std::move(value));
      }
      break;
    case TokenKind::End:
    case TokenKind::Invalid:
      break;
    }
    Fail({"expected a value, found ", Describe(Current_)});
  }

  Value ParseSet(Value value) {
    value.Kind = ValueKind::Set;
    Advance();
    if (!IsSymbol(']')) {
      value.Members.emplace_back(ExpectIdentifier("a set member"));
      while (IsSymbol(',')) {
        Advance();
        value.Members.emplace_back(ExpectIdentifier("a set member"));
      }
    }
    ExpectSymbol(']');
    return value;
  }

  Value ParseList(Value value) {
    value.Kind = ValueKind::List;
    Advance();
    while (!IsSymbol(')')) {
      if (Current_.Kind == TokenKind::End) {
        Fail({"missing ')' of the list opened on line ", std::to_string(value.Line)});
      }
      value.Items.push_back(ParseValue(false));
    }
    Advance();
    return value;
  }

  Lexer Lexer_;
  Token Current_;
  // What the lexer could not read, the text of an Invalid token.
  std::string Fault_;
  // Where the parser is, for its messages: the object's name (a view into the text) and the
  // property's dotted path as read so far (a view into the property being read).
  std::string_view Object_;
  std::string_view Property_;
};

} // namespace

ObjectNode ParseFormText(std::string_view text) {
  return Parser(text).ParseRoot();
}

} // namespace vcl::form_reader
