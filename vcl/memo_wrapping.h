#pragma once

// The memo's rules for its text: what the core keeps of it (its lines, its last break, its
// longest line) from its own edits, and what to do with a line too long for the box's toolkit
// to lay out in good time. Each back end declares what its toolkit manages
// (backend::MemoLimits, beside its box); the rules here decide from those figures, and the box
// carries the decision out. Lengths count UTF-16 units, as the three toolkits count their text.

#include "vcl/backend.h"
#include "vcl/unicode_string.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace vcl {

// What the core knows of a memo's text without reading it.
class TMemoShape {
public:
  // The shape of this text.
  static TMemoShape Of(const String& text);

  // The shape once text is appended to the end.
  void Append(const String& text);

  // Its lines: a last line without a break counts, the empty text has none.
  int LineCount() const noexcept;
  // Its length in UTF-16 units.
  std::size_t Length() const noexcept { return Length_; }
  // True when the text is empty or ends with a line break.
  bool EndsWithLineBreak() const noexcept { return Empty_ || EndsWithBreak_; }
  // The length of its longest line.
  std::size_t LongestLine() const noexcept { return LongestLine_; }

private:
  int LineBreaks_ = 0;
  std::size_t Length_ = 0;
  bool Empty_ = true;
  bool EndsWithBreak_ = false;
  std::size_t LastLine_ = 0; // the line an append continues
  std::size_t LongestLine_ = 0;
};

// Whether the box wraps its lines while it holds a line this long: a toolkit with a longest
// wrapped line stops wrapping rather than take that long over it.
bool WrapsLines(std::size_t longestLine, const backend::MemoLimits& limits) noexcept;

// Whether a line is wrapped anywhere rather than at its words: it holds a run longer than the
// toolkit's longest word with no point to break at (a space that is not a no-break space).
bool WrapsAnywhere(std::u16string_view line, const backend::MemoLimits& limits) noexcept;

// Where the box lays out the text's lines longer than the toolkit's piece in pieces of their
// own: the end of each piece, in UTF-16 units from the start of the text. Each piece holds at
// most that many characters and ends after its last space, so that words stay whole; a run
// with no space is cut anywhere. Empty for a toolkit with no pieces.
std::vector<std::size_t> PieceEnds(const String& text, std::size_t longestLine,
                                   const backend::MemoLimits& limits);

} // namespace vcl
