#include "vcl/string_list.h"

#include "vcl/exception.h"
#include "vcl/property_table.h"

#include <string>

namespace vcl {

namespace {

using form_reader::Value;

// clang-format off
const Property StringsOwn[] = {
    {"Strings", PropertyKind::Value, [](TObject& t, const Value& v) { As<TStrings>(t).SetStrings(AsStrings(v)); }},
};
// clang-format on

} // namespace

const PropertyTable TStrings::Properties{"TStrings", nullptr, StringsOwn};

String TStrings::Text() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    text += Get(i).Utf8();
    text += '\n';
  }
  return text;
}

void TStrings::SetStrings(const std::vector<String>& lines) {
  std::string text;
  for (const String& line : lines) {
    text += line.Utf8();
    text += '\n';
  }
  SetText(text);
}

void TStrings::IndexError(int Index) const {
  throw EStringListError("List index out of bounds (" + std::to_string(Index) + "): the list has " +
                         std::to_string(Count()) + " lines");
}

std::vector<String> SplitLines(const std::string& text) {
  std::vector<String> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    size_t length = end - start;
    // A carriage return is part of the break only right before a line feed.
    if (length > 0 && end < text.size() && text[end - 1] == '\r') {
      --length;
    }
    lines.emplace_back(std::string_view(text).substr(start, length));
    start = end + 1;
  }
  return lines;
}

} // namespace vcl
