// The suite's driver on Win32: real mouse and key input through the system's input queue
// (SendInput), read back from the native controls and from what they paint. Each control is
// found through the form's component of that name and its native twin.

#include "shared/window_driver.h"

#include "shared/win32/native_window.h"
#include "vcl/backend.h"
#include "vcl/control.h"
#include "vcl/win32/child_window.h"
#include "vcl/win32/form_window.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace xlist_test {
namespace {

Bounds BoundsOf(const RECT& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

Rgb RgbOf(COLORREF colour) {
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// Two clicks at one spot within the double-click time are a double click, which selects a
// word in the box: a click waits until the last one at its spot is that long ago.
void WaitOutDoubleClick(POINT screenPoint) {
  using Clock = std::chrono::steady_clock;
  static POINT lastPoint{-1, -1};
  static Clock::time_point lastTime;
  const auto doubleClickTime = std::chrono::milliseconds(GetDoubleClickTime() + 50);
  if (screenPoint.x == lastPoint.x && screenPoint.y == lastPoint.y) {
    std::this_thread::sleep_until(lastTime + doubleClickTime);
  }
  lastPoint = screenPoint;
  lastTime = Clock::now();
}

struct KeyStroke {
  WORD Code;
  bool Shift = false;
  bool Control = false;
  bool Extended = false;
};

KeyStroke StrokeOf(Key key) {
  switch (key) {
  case Key::Tab:
    return {VK_TAB};
  case Key::ShiftTab:
    return {VK_TAB, true};
  case Key::Space:
    return {VK_SPACE};
  case Key::Enter:
    return {VK_RETURN};
  case Key::NumpadEnter:
    return {VK_RETURN, false, false, true};
  case Key::ShiftEnter:
    return {VK_RETURN, true};
  case Key::Escape:
    return {VK_ESCAPE};
  case Key::Up:
    return {VK_UP, false, false, true};
  case Key::Home:
    return {VK_HOME, false, false, true};
  case Key::CtrlHome:
    return {VK_HOME, false, true, true};
  case Key::CtrlEnd:
    return {VK_END, false, true, true};
  }
  throw std::invalid_argument("no such key");
}

// The message boxes of this thread that a click showed, read and dismissed as each appears.
std::vector<ShownMessage> SeenMessages;

// The icon a message box shows: the one static control of its that holds an icon (its id is
// not the same in every version of the system).
BOOL CALLBACK TakeShownIcon(HWND child, LPARAM result) {
  wchar_t className[16] = {};
  GetClassNameW(child, className, 16);
  if (_wcsicmp(className, L"Static") == 0 && (GetWindowLongPtrW(child, GWL_STYLE) & SS_ICON) != 0) {
    *reinterpret_cast<HICON*>(result) =
        reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK ReadAndDismissMessage(HWND window, LPARAM) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (std::wstring(className) == L"#32770" && IsWindowVisible(window)) {
    HICON icon = nullptr;
    EnumChildWindows(window, TakeShownIcon, reinterpret_cast<LPARAM>(&icon));
    SeenMessages.push_back({WindowText(window), WindowText(GetDlgItem(window, 0xFFFF)),
                            icon != nullptr && icon == LoadIconW(nullptr, IDI_ERROR)});
    SendMessageW(window, WM_COMMAND, IDOK, 0);
  }
  return TRUE;
}

void CALLBACK ReadMessages(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), ReadAndDismissMessage, 0);
}

class Win32WindowDriver : public WindowDriver {
public:
  Win32WindowDriver(vcl::TForm& form, HWND window) : Form(form), Window(window) {}

  void Click(std::string_view control) override {
    const HWND target = Handle(control);
    RECT client;
    GetClientRect(target, &client);
    POINT middle{client.right / 2, client.bottom / 2};
    POINT onScreen = middle;
    ClientToScreen(target, &onScreen);
    WaitOutDoubleClick(onScreen);
    MouseClick(target, middle);
  }

  void Press(std::string_view control) override {
    xlist_test::Click(Handle(control)); // the button's own BM_CLICK
  }

  void Focus(std::string_view control) override {
    SetFocus(Handle(control));
    Settle();
  }

  void PressKey(Key key) override {
    const KeyStroke stroke = StrokeOf(key);
    xlist_test::PressKey(stroke.Code, stroke.Shift, stroke.Control, stroke.Extended);
  }

  void Type(std::string_view utf8) override { xlist_test::Type(std::string(utf8)); }

  void Paste(std::string_view utf8) override {
    PutOnClipboard(Window, std::string(utf8));
    xlist_test::PressKey('V', false, true);
  }

  std::vector<ShownMessage> ClickReadingMessages(std::string_view control) override {
    return ReadingMessages([&] { Click(control); });
  }

  std::vector<ShownMessage> PasteReadingMessages(std::string_view utf8) override {
    return ReadingMessages([&] { Paste(utf8); });
  }

  // The 32-bit address space filled but for the headroom, for the click.
  LimitedClick ClickWithHeadroom(std::string_view control, std::size_t headroom) override {
    LimitedClick click;
    SeenMessages.reserve(4); // the box is read with what the fill leaves
    {
      const AddressSpaceFill fill(headroom);
      click.Headroom = vcl::backend::MemoryHeadroom();
      click.Shown = ReadingMessages([&] { Click(control); });
    }
    return click;
  }

  // A message box is modal: a timer, served by its own loop, reads it and dismisses it.
  template <class Action>
  static std::vector<ShownMessage> ReadingMessages(const Action& action) {
    SeenMessages.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, ReadMessages);
    action();
    KillTimer(nullptr, timer);
    return SeenMessages;
  }

  bool Shown() override { return IsWindowVisible(Window) != FALSE; }

  std::string Caption(std::string_view control) override { return WindowText(Handle(control)); }

  // Wine draws the frame here, and Windows always reports it.
  std::optional<Bounds> Frame() override { return BoundsOf(PlaceOf(Window)); }

  Bounds ClientArea() override {
    RECT client;
    GetClientRect(Window, &client);
    MapWindowPoints(Window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return BoundsOf(client);
  }

  Bounds ControlBounds(std::string_view control) override {
    return BoundsOf(PlaceOf(Handle(control)));
  }

  UsedFont FontOf(std::string_view control) override {
    auto font = reinterpret_cast<HFONT>(SendMessageW(Handle(control), WM_GETFONT, 0, 0));
    LOGFONTW description{};
    if (font == nullptr || GetObjectW(font, sizeof description, &description) == 0) {
      throw std::runtime_error(std::string(control) + " has no font");
    }
    return {Narrow(description.lfFaceName), -description.lfHeight, description.lfWeight >= FW_BOLD,
            description.lfItalic != 0, description.lfUnderline != 0};
  }

  Rgb ColourAt(std::string_view control, int x, int y) override {
    const HWND target = Handle(control);
    UpdateWindow(target);
    HDC dc = GetWindowDC(target);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(target, dc);
    return RgbOf(colour);
  }

  Rgb TextColour(std::string_view control) override {
    const HWND target = Handle(control);
    if (target != Box()) {
      return RgbOf(GetSysColor(COLOR_BTNTEXT)); // what a standard button writes with
    }
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    SendMessageW(target, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    return RgbOf((format.dwEffects & CFE_AUTOCOLOR) != 0 ? GetSysColor(COLOR_WINDOWTEXT)
                                                         : format.crTextColor);
  }

  std::string Focused() override {
    const HWND focused = GetFocus();
    if (focused == Window) {
      return Form.Name().Utf8();
    }
    for (int i = 0; i < Form.ComponentCount(); ++i) {
      auto* control = dynamic_cast<vcl::TControl*>(Form.Components(i));
      if (control != nullptr && HandleOf(*control) == focused) {
        return control->Name().Utf8();
      }
    }
    return {};
  }

  std::vector<std::string> Lines() override { return MemoLines(Box()); }

  std::string Text() override { return WindowText(Box()); }

  std::string LineBreak() override { return "\r\n"; }

  std::string SelectedText() override {
    CHARRANGE selection{};
    SendMessageW(Box(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    std::wstring text(static_cast<std::size_t>(selection.cpMax - selection.cpMin) + 1, L'\0');
    const LRESULT length =
        SendMessageW(Box(), EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return Narrow(text);
  }

  std::vector<std::string> Rows(int line) override {
    const std::wstring text = Widen(Lines().at(static_cast<std::size_t>(line)));
    const LONG start = LineStart(line);
    const HWND box = Box();
    std::vector<std::string> rows;
    // The box's rows (its "lines") from the one the line starts on, until the next line.
    auto row = SendMessageW(box, EM_EXLINEFROMCHAR, 0, start);
    LONG rowStart = start;
    while (rowStart - start < static_cast<LONG>(text.size()) || rows.empty()) {
      const LRESULT next = SendMessageW(box, EM_LINEINDEX, static_cast<WPARAM>(row + 1), 0);
      const LONG rowEnd = next < 0 ? start + static_cast<LONG>(text.size())
                                   : std::min<LONG>(static_cast<LONG>(next),
                                                    start + static_cast<LONG>(text.size()));
      rows.push_back(Narrow(text.substr(static_cast<std::size_t>(rowStart - start),
                                        static_cast<std::size_t>(rowEnd - rowStart))));
      if (next < 0 || rowEnd <= rowStart) {
        break;
      }
      rowStart = rowEnd;
      ++row;
    }
    return rows;
  }

  bool LineInView(int line) override {
    const HWND box = Box();
    const LONG start = LineStart(line);
    const auto length = static_cast<LONG>(Widen(Lines().at(static_cast<std::size_t>(line))).size());
    RECT client;
    GetClientRect(box, &client);
    const int rowHeight = FontOf("Memo1").Height;
    for (const LONG character : {start, start + std::max<LONG>(length - 1, 0)}) {
      POINTL place{};
      SendMessageW(box, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&place), character);
      if (place.y < client.top || place.y + rowHeight > client.bottom) {
        return false;
      }
    }
    return true;
  }

  bool ShowsScrollBars() override {
    for (const LONG bar : {OBJID_HSCROLL, OBJID_VSCROLL}) {
      SCROLLBARINFO info{};
      info.cbSize = sizeof info;
      if (GetScrollBarInfo(Box(), bar, &info) && (info.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0) {
        return true;
      }
    }
    return false;
  }

  // The control lays out every line whole.
  std::size_t Pieces() override { return 0; }

  // The rich edit control's limit, which it keeps whether or not it enforces it (Wine's does
  // not enforce the default of 64 K characters).
  std::optional<std::size_t> TextLimit() override {
    return static_cast<std::size_t>(SendMessageW(Box(), EM_GETLIMITTEXT, 0, 0));
  }

  // Wine's control wraps a line in time that grows with the square of its length (16 KB take it
  // 14 s), and takes seconds over a long word among a megabyte of lines.
  LayoutLimits Limits() override { return {.LongestWrappedLine = 2048, .LongestPastedWord = 4096}; }

private:
  // A control's window: its native twin is one of this back end's child windows.
  static HWND HandleOf(const vcl::TControl& control) {
    const auto* child = dynamic_cast<const vcl::win32::ChildWindow*>(control.Native());
    return child != nullptr ? child->Handle() : nullptr;
  }

  HWND Handle(std::string_view control) const {
    if (control == Form.Name().Utf8()) {
      return Window;
    }
    auto* component =
        dynamic_cast<vcl::TControl*>(Form.FindComponent(vcl::String(std::string(control))));
    const HWND handle = component != nullptr ? HandleOf(*component) : nullptr;
    if (handle == nullptr) {
      throw std::invalid_argument("the window has no control " + std::string(control));
    }
    return handle;
  }

  HWND Box() const { return Handle("Memo1"); }

  // Where the line of this index starts among the box's characters: each line before it and the
  // one character that ends it inside the control.
  LONG LineStart(int line) {
    const std::vector<std::string> lines = Lines();
    LONG start = 0;
    for (int i = 0; i < line; ++i) {
      start += static_cast<LONG>(Widen(lines.at(static_cast<std::size_t>(i))).size()) + 1;
    }
    return start;
  }

  vcl::TForm& Form;
  HWND Window;
};

} // namespace

std::unique_ptr<WindowDriver> DriveWindow(vcl::TForm& form) {
  Settle();
  const auto* native = dynamic_cast<const vcl::win32::FormWindow*>(form.NativeWindow());
  if (native == nullptr || !IsWindowVisible(native->Handle())) {
    return nullptr;
  }
  return std::make_unique<Win32WindowDriver>(form, native->Handle());
}

} // namespace xlist_test
