#pragma once

// A form description read into a small tree, before anything is built from it.

#include "vcl/unicode_string.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vcl::form_reader {

enum class ValueKind { Integer, String, Identifier, Set, List };

struct Value {
  ValueKind Kind = ValueKind::Integer;
  int Line = 0;
  std::int32_t Integer = 0;
  String Text;                 // a string, or an identifier's name
  std::vector<String> Members; // the identifiers of a set
  std::vector<Value> Items;    // the values of a list
};

struct PropertyNode {
  std::string Path; // dotted, as written: Font.Height
  form_reader::Value Value;
  int Line = 0;
};

struct ObjectNode {
  String Name;
  String ClassName;
  int Line = 0;
  std::vector<PropertyNode> Properties;
  std::vector<ObjectNode> Children;
};

// The start of a message about a fault in a description, "line 3, object Add, property
// Font.Height: ", saying where it is; an empty object or property is left out.
std::string Where(int line, std::string_view object, std::string_view property);

// A message given as its parts, put together.
std::string Joined(std::initializer_list<std::string_view> parts);

// The whole message: where, then what is wrong, given as its parts. Made here, once, so the
// code that reads a description holds none of its messages' making; FailAt throws it.
std::string Fault(int line, std::string_view object, std::string_view property,
                  std::initializer_list<std::string_view> what);
[[noreturn]] void FailAt(int line, std::string_view object, std::string_view property,
                         std::initializer_list<std::string_view> what);

// Deeper nesting than this is refused, so hostile input cannot exhaust the stack.
inline constexpr int MaxObjectDepth = 32;

// Reads the textual form syntax:
//   object Name: TClass   Prop = value   Dotted.Prop = value   object ... end   end
// with integers, quoted strings ('' for a quote, #nnn for a character by number, parts written
// side by side are one string), identifiers, sets [a, b] and lists ( 'x' 'y' ).
// Throws EReadError naming the line, and the object and property where there is one.
// Time and memory grow in proportion to the text's length: only objects nest (at most
// MaxObjectDepth deep), a list holds no list, a set no set.
ObjectNode ParseFormText(std::string_view text);

} // namespace vcl::form_reader
