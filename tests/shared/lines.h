#pragma once

// A box's lines from its text as its toolkit holds it, for the drivers and fixtures: the text
// is cut at each line break, and a break at the very end ends the last line (no empty line
// after it), as the box counts its lines.

#include <string>
#include <string_view>
#include <vector>

namespace xlist_test {

inline std::vector<std::string> LinesOf(std::string_view text, std::string_view lineBreak = "\n") {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(lineBreak, start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + lineBreak.size();
  }
  return lines;
}

} // namespace xlist_test
