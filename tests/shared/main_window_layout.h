#pragma once

// Kept only for the Python readers that still parse it; the C++ tests read the same table from
// tests/shared/cases/ (see its README.md), and this file goes once nothing reads it.

// The main window's layout as its description stores it (resources/main_window.form), in
// 96-dpi units: one table for every test that checks where the window and its controls are and
// how big their text is. The GUI tests of each back end and the reader's test include it; the
// end-to-end driver reads it from this file (tests/e2e/layout_table.py).

#include <stdexcept>
#include <string_view>

namespace xlist_test {

struct StoredLayout {
  const char* Name;
  int Left;
  int Top;
  int Width;
  int Height;
  int FontHeight; // character height without internal leading
};

// The window's outer bounds on the screen.
inline constexpr StoredLayout StoredWindow{"Form1", 258, 202, 435, 300, 11};

// Its controls, relative to its client area.
inline constexpr StoredLayout StoredControls[] = {
    {"Add", 56, 56, 73, 33, 11},
    {"Remove", 56, 136, 73, 33, 11},
    {"Memo1", 208, 32, 201, 193, 19},
};

// The classic frame, taken where the window system draws none: each side and the bottom, and
// the title bar.
inline constexpr int ClassicFrameSide = 4;
inline constexpr int ClassicFrameTop = 23;

inline const StoredLayout& StoredControl(std::string_view name) {
  for (const StoredLayout& control : StoredControls) {
    if (name == control.Name) {
      return control;
    }
  }
  throw std::out_of_range("the main window has no control " + std::string(name));
}

} // namespace xlist_test
