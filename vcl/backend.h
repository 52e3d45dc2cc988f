#pragma once

// The seam between the portable class library and the one back end compiled with it (a folder
// vcl/<name>/). The core calls the functions below and drives the Native* objects; the back end
// implements them and reports user events back through vcl/event_dispatch.h. Nothing here
// names a toolkit type, and no exception ever crosses a back end's event loop.
//
// All positions and sizes are in 96-dpi units; the back end scales them to the screen.

#include "vcl/graphics.h"
#include "vcl/unicode_string.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace vcl {
class TButton;
class TForm;
class TMemo;
} // namespace vcl

namespace vcl::backend {

struct Bounds {
  int Left;
  int Top;
  int Width;
  int Height;
};

// The native twin of a control. Setters may be called at any time after creation.
class NativeControl {
public:
  NativeControl() = default;
  NativeControl(const NativeControl&) = delete;
  NativeControl& operator=(const NativeControl&) = delete;
  virtual ~NativeControl() = default;

  // For a form: its outer bounds on the screen. For a control: relative to the form's client area.
  virtual void SetBounds(const Bounds& bounds) = 0;
  virtual void SetCaption(const String& caption) = 0;
  virtual void SetFont(const TFont& font) = 0;
  // clDefault keeps the native control's own colour.
  virtual void SetColor(TColor color) = 0;
};

// What a memo's toolkit lays out in good time, declared by each back end beside its box
// (memo.cpp); 0 where its toolkit has no such limit. Lengths count UTF-16 units. The core
// decides from them (vcl/memo_wrapping.h), and the box carries the decision out.
struct MemoLimits {
  // The longest run with no break point the box wraps at its words; a line holding a longer
  // one is wrapped anywhere.
  std::size_t LongestWord;
  // The longest line the box wraps at all; while it holds a longer one, it wraps no line.
  std::size_t LongestWrappedLine;
  // The longest piece of a line one element of the box lays out; a longer line goes into the
  // box in pieces.
  std::size_t PieceLength;
};

// What the box's text costs its toolkit in memory, and the most it holds, as measured for each
// toolkit (beside its box). A paste past either is refused before it goes in (vcl/memo_paste.h).
struct MemoCosts {
  std::size_t PerCharacter; // bytes for each UTF-16 unit of text
  std::size_t PerLine;      // bytes for each line, beyond its characters
  std::size_t MostCharacters;
  std::size_t MostLines;
};

// A multi-line edit box: editable, word wrap, no scroll bars, no limit on its text. It holds
// the native text; its lines, its last break and its long lines are the core's to keep.
// Its text uses "\n" for line breaks whatever the native control uses.
class NativeMemo : public NativeControl {
public:
  virtual String Text() const = 0;
  // Replaces the text, or appends text at the very end (the caret moves there and the end is
  // scrolled into view; cheap at any size). Pieces: where the core cut the text's long lines,
  // the end of each piece in UTF-16 units from the start of text (for a box with a
  // PieceLength; empty for any other).
  virtual void SetText(const String& text, std::span<const std::size_t> pieces) = 0;
  virtual void AppendText(const String& text, std::span<const std::size_t> pieces) = 0;
  // True when the user changed the text since the core's last edit or last take; taking it
  // starts again. Cheap at any size.
  virtual bool TakeUserEdit() = 0;
  // Lines wrap at the box's width, or each stays on one row however long.
  virtual void SetWrapping(bool wrap) = 0;
};

// What screen readers are told of a memo whose lines are status messages: a description said
// after its name, and each new line, announced without moving the focus. Made after its memo and
// gone before it.
class NativeAnnouncer {
public:
  NativeAnnouncer() = default;
  NativeAnnouncer(const NativeAnnouncer&) = delete;
  NativeAnnouncer& operator=(const NativeAnnouncer&) = delete;
  virtual ~NativeAnnouncer() = default;

  // Tells screen readers, politely and once, that this line was appended to the memo.
  virtual void Announce(const String& line) = 0;
};

// A top-level window with the form's controls inside it.
class NativeWindow : public NativeControl {
public:
  // Keyboard focus order, first to last; Tab and Shift+Tab move along it, also out of a memo.
  virtual void SetTabOrder(std::span<NativeControl* const> controls) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// Each function below lives in the file named above it, in every back end; the class behind a
// Create* function lives in that file too, private to it unless another file of the back end
// needs it.

// application.cpp
// Connects to the window system. Throws EPlatformError, saying what is missing, when it cannot.
void Initialize();
// Disconnects from the window system; called once, after every native twin is gone. A
// disconnection the window system keeps from ending ends the process with exitStatus, the
// status the run ends with.
void Shutdown(int exitStatus) noexcept;
// The program's name, for titles of messages.
String ProgramName();

// application_icon.cpp
// Icon of every window of the program, from the icon resource of this name. Throws
// EResNotFound when the program carries no such icon, EInvalidGraphic when it cannot be read.
void SetApplicationIcon(std::string_view resourceName);

// Native twins, created hidden. (Names steer clear of the Win32 macros CreateWindow and
// FindResource.) The back end keeps a reference to the core object to report
// its events (clicks on a button, the user closing a form).
// form_window.cpp
std::unique_ptr<NativeWindow> CreateFormWindow(TForm& form);
// button.cpp
std::unique_ptr<NativeControl> CreateButton(NativeWindow& parent, TButton& button);
// memo.cpp
std::unique_ptr<NativeMemo> CreateMemo(NativeWindow& parent, TMemo& memo);
MemoLimits MemoLayoutLimits() noexcept;
MemoCosts MemoStorageCosts() noexcept;
// memo_announce.cpp
std::unique_ptr<NativeAnnouncer> CreateAnnouncer(NativeMemo& memo, const String& description);

// message_loop.cpp
// Runs the event loop until QuitLoop is called. What the toolkit throws there goes to
// DispatchException (vcl/event_dispatch.h), the one door into the core. Where the toolkit
// cannot block (the page), it returns at once and the loop runs on; the program's end waits
// until it has been left, so nothing but returning may follow it.
void RunLoop();
void QuitLoop();

// message_box.cpp
// Shows an error to the user: a message box when the window system is there, else one line on
// standard error. Never throws. Where the toolkit cannot block (the page), it returns while the
// box is shown; the windows take no input and the program does not end until it is dismissed.
void ShowError(const String& title, const String& message) noexcept;

// memory.cpp
// The bytes the process may still allocate before the tightest memory limit it runs under
// reaches it, read afresh at each call (a limit can change while the program runs);
// SIZE_MAX under no limit. Exact below 256 MiB; above, a back end may stop counting. Never
// throws and allocates nothing.
std::size_t MemoryHeadroom() noexcept;
// What a press needs of the headroom. Floor: what the toolkit takes to append a line and
// repaint; below it no press runs. Budget: that and what the error box takes beyond the memory
// reserve; below it a press's own allocations are refused.
struct MemoryNeeds {
  std::size_t Floor;
  std::size_t Budget;
};
MemoryNeeds PressMemoryNeeds() noexcept;

// resources.cpp
// The bytes of the data resource (RCDATA) of this name that the program carries, if any.
std::optional<std::string_view> FindResourceData(std::string_view name);

} // namespace vcl::backend
