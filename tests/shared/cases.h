#pragma once

// The tables the tests share, read from the data files in tests/shared/cases/ (described in
// its README.md). The same files are read by the Python tests and by CMake, so a case added
// there reaches every runner.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace xlist_test {

// --- presses.json: what a run of button presses leaves in the status box from a fresh start.

enum class Press { Add, Remove };

struct PressCase {
  std::string Name;
  std::vector<Press> Presses;
  // Every line of the box afterwards: the stored empty line first.
  std::vector<std::string> Lines;
};

const std::vector<PressCase>& PressCases();

// A case is named by its name in a test's output, rather than by its bytes.
inline void PrintTo(const PressCase& pressCase, std::ostream* out) {
  *out << pressCase.Name;
}

// --- layout.json: the main window as its description stores it, in 96-dpi units.

struct StoredLayout {
  std::string Name;
  std::string Caption;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int FontHeight = 0; // character height without internal leading
};

struct Rgb {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline void PrintTo(const Rgb& colour, std::ostream* out) {
  *out << "rgb(" << colour.Red << ", " << colour.Green << ", " << colour.Blue << ")";
}

struct StoredMainWindow {
  StoredLayout Window;                // its outer bounds on the screen
  std::vector<StoredLayout> Controls; // relative to its client area
  std::vector<std::string> TabOrder;  // the controls' names in the order Tab visits them
  std::string FontFamily;
  Rgb BoxColour;
  Rgb TextColour;
  // The classic frame, taken where the window system draws none: each side and the bottom,
  // and the title bar.
  int ClassicFrameSide = 0;
  int ClassicFrameTop = 0;
};

const StoredMainWindow& Stored();
inline const StoredLayout& StoredWindow() {
  return Stored().Window;
}
inline const std::vector<StoredLayout>& StoredControls() {
  return Stored().Controls;
}
// Throws std::out_of_range for a name the window does not have.
const StoredLayout& StoredControl(std::string_view name);

// --- hostile_texts.json: text the hostile-input tests put into the status box.

// One line of each kind of trouble, then ordinary lines in several scripts up to a megabyte,
// the last line without a break. Lines end with lineBreak, as the box's own control ends them;
// the first line is one word longWord characters long, far wider than the box.
std::string HostileText(const std::string& lineBreak, std::size_t longWord);
// The length of that first word: the table's, or longest where that is less (and not 0).
std::size_t HostileLongWordLength(std::size_t longest);
// Lines a user types, one per script or trouble.
const std::vector<std::string>& TypedTexts();

// --- long_lines.json: lines at and just past what the box's toolkit lays out in good time.

enum class LineLimit { LongestWord, LongestWrappedLine, PieceLength, None };
enum class LinePut { Added, Pasted };
enum class LineLayout { AtWords, Anywhere, Unwrapped, Whole, Pieces, Kept };

struct LongLineCase {
  std::string Name;
  LineLimit Limit = LineLimit::None;
  std::size_t Length = 0; // of the line, where Limit is None
  std::size_t Over = 0;
  LinePut Put = LinePut::Added;
  LineLayout Layout = LineLayout::Kept;
};

const std::vector<LongLineCase>& LongLineCases();
// The ordinary words each line of a limit starts with.
const std::string& LongLineSentence();

inline void PrintTo(const LongLineCase& longLine, std::ostream* out) {
  *out << longLine.Name;
}

// --- large_pastes.json: pastes the box holds whole or refuses.

struct LargePasteCase {
  std::string Name;
  std::size_t Lines = 0;
  std::size_t LineLength = 0;
};

const std::vector<LargePasteCase>& LargePasteCases();
// The paste of a row: its lines cut from the table's words, each ended by lineBreak.
std::string LargePasteText(const LargePasteCase& paste, const std::string& lineBreak);

inline void PrintTo(const LargePasteCase& paste, std::ostream* out) {
  *out << paste.Name;
}

// --- refused_descriptions.json: form descriptions the reader must refuse, with the whole
// message each must give. They are written for TSmallForm (tests/vcl/test_forms.h).

struct BrokenDescription {
  std::string Name;
  std::string Text;
  std::string Message;
  bool ClassNotFound = false; // refused with EClassNotFound rather than a plain EReadError
};

const std::vector<BrokenDescription>& BrokenDescriptions();

inline void PrintTo(const BrokenDescription& broken, std::ostream* out) {
  *out << broken.Name;
}

} // namespace xlist_test
