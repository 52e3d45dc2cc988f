#pragma once

// The hands and eyes of the main window suite (tests/shell/): what a user does to a shown form
// window and what the user sees of it, through the real toolkit. Each back end implements it
// once, in tests/shared/<back end>/, with real input events wherever the toolkit takes them;
// the cases are written once against this interface. No toolkit type appears here.
//
// Controls are named as in the form description ("Add", "Remove", "Memo1"). Coordinates are
// device-independent pixels (96 per inch), as the form description stores them. Every action
// returns once the toolkit has handled its events, so what it changed can be read at once.

#include "shared/cases.h"
#include "vcl/form.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace xlist_test {

struct Bounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

inline void PrintTo(const Bounds& bounds, std::ostream* out) {
  *out << bounds.Width << " x " << bounds.Height << " at " << bounds.Left << ", " << bounds.Top;
}

inline Bounds BoundsOf(const StoredLayout& stored) {
  return {stored.Left, stored.Top, stored.Width, stored.Height};
}

struct UsedFont {
  std::string Family; // the family the control asked for
  int Height = 0;     // character height in pixels, without internal leading
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
};

// What this build's box lays out in good time, as its driver knows the toolkit: the cases check
// that the box keeps to these (0 where the toolkit has no such limit).
struct LayoutLimits {
  // The longest run with no break point the box wraps at its words; past it, anywhere.
  std::size_t LongestWord = 0;
  // The longest line the box wraps at all; past it, the box wraps no line.
  std::size_t LongestWrappedLine = 0;
  // The longest piece of a line one element of the box lays out; a longer line is in pieces.
  std::size_t PieceLength = 0;
  // The longest word a paste of a megabyte of mixed text holds, where the toolkit takes longer
  // over a long word among many lines than over a line of its own (0: no such limit).
  std::size_t LongestPastedWord = 0;
};

// The keys the cases press, each as the keyboard sends it to the focused control.
enum class Key {
  Tab,
  ShiftTab,
  Space,
  Enter,
  NumpadEnter, // the Enter key of the number pad
  ShiftEnter,
  Escape,
  Up,
  Home,
  CtrlHome, // the caret to the start of the text
  CtrlEnd,  // the caret to the end of the text
};

// A message box the program showed: its title bar, its text, and whether it is shown as an
// error (the error icon).
struct ShownMessage {
  std::string Title;
  std::string Text;
  bool Error = false;
};

// A click made with the program's memory limited (WindowDriver::ClickWithHeadroom).
struct LimitedClick {
  // The message boxes the click showed, as ClickReadingMessages reads them.
  std::vector<ShownMessage> Shown;
  // The headroom the class library read (vcl::backend::MemoryHeadroom) just before the click.
  std::size_t Headroom = 0;
  // Why this build could not limit its memory; empty when it did.
  std::string NotLimited;
};

class WindowDriver {
public:
  virtual ~WindowDriver() = default;

  // --- What the user does.

  // A left click in the middle of the control, through the window as the user's would come.
  virtual void Click(std::string_view control) = 0;
  // The button's own way of being pressed without the mouse, handled before it returns; the
  // fastest, for long runs. Other events it causes (a repaint) wait for the next action.
  virtual void Press(std::string_view control) = 0;
  // Gives the control the keyboard focus as a click would, without pressing it.
  virtual void Focus(std::string_view control) = 0;
  // One key pressed and released, to the focused control.
  virtual void PressKey(Key key) = 0;
  // Text typed as a keyboard layout sends it, one character (code point) at a time, to the
  // focused control. Any script; no line breaks (PressKey(Key::Enter) makes those).
  virtual void Type(std::string_view utf8) = 0;
  // Puts the text on the clipboard and pastes it with Ctrl+V into the focused control. Line
  // breaks in the text are LineBreak()'s.
  virtual void Paste(std::string_view utf8) = 0;
  // Clicks the control and reads every message box the click shows, dismissing each with Enter
  // as it appears; returns them in the order shown.
  virtual std::vector<ShownMessage> ClickReadingMessages(std::string_view control) = 0;
  // Pastes as Paste does, reading every message box the paste shows as above.
  virtual std::vector<ShownMessage> PasteReadingMessages(std::string_view utf8) = 0;
  // Clicks as ClickReadingMessages does, with the program's memory limited for the click by a
  // real means of its system (an address-space limit, its address space or its memory filled)
  // so that about `headroom` bytes are left to it, no fewer; the limit is gone on return.
  virtual LimitedClick ClickWithHeadroom(std::string_view control, std::size_t headroom) = 0;

  // --- What the user sees.

  // Whether the window is shown on the screen.
  virtual bool Shown() = 0;
  // The window's title or the control's caption.
  virtual std::string Caption(std::string_view control) = 0;
  // The window's outer bounds on the screen, frame included, where the window system reports
  // a frame; nothing where it draws none.
  virtual std::optional<Bounds> Frame() = 0;
  // The window's client area on the screen.
  virtual Bounds ClientArea() = 0;
  // The control's bounds relative to the window's client area.
  virtual Bounds ControlBounds(std::string_view control) = 0;
  // The font the control was given.
  virtual UsedFont FontOf(std::string_view control) = 0;
  // The colour painted at a point of the control, relative to its top left corner.
  virtual Rgb ColourAt(std::string_view control, int x, int y) = 0;
  // The colour the control draws its text in.
  virtual Rgb TextColour(std::string_view control) = 0;
  // The name of the control that has the keyboard focus; empty when none of the window's has.
  virtual std::string Focused() = 0;

  // --- The status box ("Memo1"), as its native control holds it.

  // Its lines: its text split at its line breaks, a break at the very end ending the last line.
  virtual std::vector<std::string> Lines() = 0;
  // Its whole text, with its own line breaks.
  virtual std::string Text() = 0;
  // The line break the native control ends its lines with: "\n", or "\r\n" on Windows.
  virtual std::string LineBreak() = 0;
  // The text that is selected; empty when only the caret stands.
  virtual std::string SelectedText() = 0;
  // The rows the line of this index is shown on, as the box wraps it, in order.
  virtual std::vector<std::string> Rows(int line) = 0;
  // Whether the whole of the line of this index is in view.
  virtual bool LineInView(int line) = 0;
  // Whether the box shows a scroll bar.
  virtual bool ShowsScrollBars() = 0;
  // The pieces of lines the box lays out apart from the rest of their line, as its toolkit
  // holds them; none where the toolkit lays out every line whole.
  virtual std::size_t Pieces() = 0;
  // The most text the native control reports it takes (in its own units); nothing where it
  // reports no limit.
  virtual std::optional<std::size_t> TextLimit() = 0;
  // This build's limits (above).
  virtual LayoutLimits Limits() = 0;
};

// The driver of the form's window once it takes input (shown, active, with the keyboard
// focus); null if it does not come up. Controls are found through the form's own components,
// so the driver reaches each one's native twin. Defined by each back end.
std::unique_ptr<WindowDriver> DriveWindow(vcl::TForm& form);

} // namespace xlist_test
