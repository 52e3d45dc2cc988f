#pragma once

// The text the hostile-input tests paste into the status box, the same on every back end.

#include <cstddef>
#include <string>

namespace xlist_test {

// One line of each kind of trouble, then ordinary lines in several scripts up to a megabyte,
// the last line without a break. Lines end with lineBreak, as the box's own control ends them;
// the first line is one word longWord characters long, far wider than the box.
inline std::string HostileText(const std::string& lineBreak, std::size_t longWord) {
  std::string text;
  text += std::string(longWord, 'x') + lineBreak;
  text += "שלום עולם, مرحبا بالعالم 123" + lineBreak; // right to left, digits left to right
  text += "\u202Eevil override\u202C \u2067isolate\u2069 \u200Fmark" + lineBreak; // bidi controls
  // Every C0 control except the line break, and DEL, between visible marks.
  text += "[";
  for (char c = 1; c < 0x20; ++c) {
    if (c != '\n' && c != '\r') {
      text += c;
    }
  }
  text += "\x7f]" + lineBreak;
  text += "e\u0301 \u200D\u200B\uFEFF zero-width and combining" + lineBreak;
  const std::string filler = "Grüße мир 日本語 😀 שלום " + std::string(60, 'y') + lineBreak;
  while (text.size() < 1024 * 1024) {
    text += filler;
  }
  return text + "no break at the end";
}

} // namespace xlist_test
