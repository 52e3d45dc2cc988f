#include "vcl/memo.h"

#include "accessible_name.h"
#include "child_window.h"
#include "color.h"
#include "form_window.h"
#include "last_error.h"
#include "text_conversion.h"
#include "vcl/event_dispatch.h"

#include <algorithm>
#include <cwchar>
#include <richedit.h>
#include <string>

namespace vcl::win32 {

namespace {

// What the toolkit lays out in good time. Wine's control wraps a line in time that grows with
// the square of the line's length (16 KB take it 14 s, with spaces or without), and a line of
// a megabyte ends in a fault inside its text measuring; a line it does not wrap costs it time
// in proportion to its length. So while the box holds a longer line than this, it wraps none.
constexpr backend::MemoLimits Limits{
    .LongestWord = 0, .LongestWrappedLine = 2048, .PieceLength = 0};

// What the text costs Wine's control (bench/win32/bench_win32_paste.cpp): 3.3 KB of working
// set a line of 19 characters (the standard edit control: 60 bytes), and some 4 KB of address
// space, so that 10^6 lines ended in a fault past 3.9 GB, near all of the 4 GB a 32-bit process
// has. A paste of 10 MB ends in a fault inside the control, 5 MB does not. The most it holds
// keeps the box within 1 GB, the rest of the address space left to the program, its toolkit
// and the budget's reserve.
constexpr backend::MemoCosts Costs{
    .PerCharacter = 4, .PerLine = 4 << 10, .MostCharacters = 4 << 20, .MostLines = 200'000};

// The rich edit control's library, loaded when the first box is made rather than with the
// program, and kept for the rest of the run.
const wchar_t* RichEditClass() {
  static const HMODULE library = LoadLibraryW(L"msftedit.dll");
  if (!library) {
    ThrowLastError("Windows could not load the rich edit control (msftedit.dll) for a memo");
  }
  return MSFTEDIT_CLASS;
}

// The rich edit control in plain-text mode: the text is one font and colour, pasted formatting
// is dropped, and appending a line does not lay out the whole text again as the standard
// multi-line edit does. Word wrap (no ES_AUTOHSCROLL), no scroll bars, Enter breaks a line, and
// no limit on the text. Its own line breaks are "\r\n" in the window text; the core sees "\n".
class Memo : public backend::NativeMemo, public ChildWindow {
public:
  Memo(FormWindow& parent, TMemo& memo)
      : ChildWindow(parent.Handle(), RichEditClass(),
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                        ES_WANTRETURN | ES_SAVESEL | ES_NOOLEDRAGDROP,
                    WS_EX_CLIENTEDGE),
        Memo_(memo), AccessibleName_(ToWide(memo.Name().Utf8())) {
    // ES_SAVESEL above: without it the control selects its whole text whenever it gets the focus,
    // and the next key typed or text pasted replaces every line in the box. ES_NOOLEDRAGDROP:
    // text comes in by typing and pasting, as into the standard edit, which takes no drops.
    // The mode can only be chosen while the box is empty.
    SendMessageW(Handle(), EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
    // By default the control takes 64 K characters; this is as many as its positions can count.
    SendMessageW(Handle(), EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    // Lines wrap at the box's width.
    SendMessageW(Handle(), EM_SETTARGETDEVICE, 0, 0);
  }

  void SetBounds(const backend::Bounds& bounds) override { PlaceAt(bounds); }
  void SetCaption(const String&) override {}
  void SetFont(const TFont& font) override {
    UseFont(font);
    // The control takes its colours from its own format, not from WM_CTLCOLOREDIT.
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_COLOR;
    format.crTextColor = ToColorRef(font.Color());
    SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
  }
  void SetColor(TColor color) override {
    SendMessageW(Handle(), EM_SETBKGNDCOLOR, color == clDefault,
                 static_cast<LPARAM>(ToColorRef(color)));
  }

  String Text() const override {
    const int length = GetWindowTextLengthW(Handle());
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(Handle(), text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(copied, 0)));
    return FromControlText(text);
  }

  void SetText(const String& text, std::span<const std::size_t>) override {
    SetWindowTextW(Handle(), ToControlText(text).c_str());
    SendMessageW(Handle(), EM_SETMODIFY, FALSE, 0);
  }

  void AppendText(const String& text, std::span<const std::size_t>) override {
    // The window text counts a line break as two characters ("\r\n"), the control's positions
    // as one, so this length is at or past the end, which the control takes as the end. The
    // exact end (EM_GETTEXTLENGTHEX) would cost more: Wine's control finds a position by
    // walking the text's paragraphs from the first.
    const int end = GetWindowTextLengthW(Handle());
    SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(Handle(), EM_REPLACESEL, FALSE,
                 reinterpret_cast<LPARAM>(ToControlText(text).c_str()));
    SendMessageW(Handle(), EM_SETMODIFY, FALSE, 0);
    SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
  }

  // The control's modified flag tells whether the user changed the text since our last edit.
  bool TakeUserEdit() override {
    const bool edited = SendMessageW(Handle(), EM_GETMODIFY, 0, 0) != 0;
    SendMessageW(Handle(), EM_SETMODIFY, FALSE, 0);
    return edited;
  }

  // Lines wrap at the box's width (a target device of width 0), or each stays one row.
  void SetWrapping(bool wrap) override {
    SendMessageW(Handle(), EM_SETTARGETDEVICE, 0, wrap ? 0 : 1);
  }

protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept override {
    if (message == WM_GETOBJECT) {
      // Screen readers know the box by the component's name: the form gives it no label.
      if (const LRESULT answer =
              AnswerGetObjectAsTextBox(Handle(), wParam, lParam, AccessibleName_)) {
        return answer;
      }
    }
    if (message == WM_PASTE || IsPasteKey(message, wParam)) {
      PastePlainText();
      return 0;
    }
    if (message == WM_GETFONT) {
      // As the standard controls do; the rich edit control itself keeps only a format.
      return reinterpret_cast<LRESULT>(Font());
    }
    LRESULT code = DefaultHandling(message, wParam, lParam);
    if (message == WM_GETDLGCODE) {
      // The control asks for every key; it keeps Enter (a line break) but gives up Tab, so the
      // focus moves on, and Escape, which it would turn into closing the window.
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      if (key && key->message == WM_KEYDOWN && key->wParam != VK_RETURN) {
        code &= ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTTAB);
      }
      code &= ~DLGC_WANTTAB;
      // Without DLGC_HASSETSEL the dialog manager leaves the caret where it was when Tab brings
      // the focus here; with it, it selects the whole text, and the next key typed replaces
      // every line in the box.
      code &= ~DLGC_HASSETSEL;
    }
    return code;
  }

private:
  static bool IsPasteKey(UINT message, WPARAM key) noexcept {
    if (message != WM_KEYDOWN || GetKeyState(VK_MENU) < 0) {
      return false;
    }
    const bool control = GetKeyState(VK_CONTROL) < 0;
    return (key == 'V' && control) || (key == VK_INSERT && !control && GetKeyState(VK_SHIFT) < 0);
  }

  // The clipboard's text, as plain text, in place of the selection. The control's own paste
  // does the same on Windows, but Wine's, in plain-text mode, replaces the whole text.
  void PastePlainText() noexcept {
    try {
      std::wstring text;
      if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(Handle())) {
        return;
      }
      if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
          text.assign(chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t)));
          GlobalUnlock(data);
        }
      }
      CloseClipboard();
      if (!DispatchMemoPaste(Memo_, FromControlText(text))) {
        return;
      }
      SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
      SendMessageW(Handle(), EM_SETMODIFY, TRUE, 0);
    } catch (...) {
      CloseClipboard();
      DispatchException();
    }
  }

  TMemo& Memo_;
  const std::wstring AccessibleName_;
};

} // namespace

} // namespace vcl::win32

namespace vcl::backend {

std::unique_ptr<NativeMemo> CreateMemo(NativeWindow& parent, TMemo& memo) {
  return std::make_unique<win32::Memo>(static_cast<win32::FormWindow&>(parent), memo);
}

MemoLimits MemoLayoutLimits() noexcept {
  return win32::Limits;
}

MemoCosts MemoStorageCosts() noexcept {
  return win32::Costs;
}

} // namespace vcl::backend
