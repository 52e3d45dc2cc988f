#include "vcl/memo.h"

#include "child_window.h"
#include "color.h"
#include "form_window.h"
#include "text_conversion.h"

#include <algorithm>
#include <string>

namespace vcl::win32 {

namespace {

// The standard multi-line edit: word wrap (no ES_AUTOHSCROLL), no scroll bars, Enter breaks a
// line, and no limit on the text. Its own line breaks are "\r\n"; the core sees "\n".
class Memo : public backend::NativeMemo, public ChildWindow {
public:
  explicit Memo(FormWindow& parent)
      : ChildWindow(parent.Handle(), L"EDIT",
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                        ES_WANTRETURN,
                    WS_EX_CLIENTEDGE) {
    // By default the control takes about 30,000 characters; 0 lifts the limit.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
  }

  void SetBounds(const backend::Bounds& bounds) override { PlaceAt(bounds); }
  void SetCaption(const String&) override {}
  void SetFont(const TFont& font) override {
    UseFont(font);
    TextColor_ = font.Color();
  }
  void SetColor(TColor color) override {
    Brush_ = CreateColorBrush(color);
    BackgroundColor_ = color;
    InvalidateRect(Handle(), nullptr, TRUE);
  }

  String Text() const override {
    const int length = GetWindowTextLengthW(Handle());
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(Handle(), text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(copied, 0)));
    return FromControlText(text);
  }

  void SetText(const String& text) override {
    const std::wstring controlText = ToControlText(text);
    OwnEdit_ = true;
    SetWindowTextW(Handle(), controlText.c_str());
    OwnEdit_ = false;
    LineBreaks_ = CountLineBreaks(controlText);
  }

  int LineCount() const override {
    if (LineBreaks_ < 0) {
      const String text = Text();
      LineBreaks_ = static_cast<int>(std::count(text.Utf8().begin(), text.Utf8().end(), '\n'));
    }
    return LineBreaks_ + (EndsWithLineBreak() ? 0 : 1);
  }

  bool EndsWithLineBreak() const override {
    const wchar_t last = LastCharacter();
    return last == L'\0' || last == L'\n';
  }

  void AppendText(const String& text) override {
    const std::wstring controlText = ToControlText(text);
    const int end = GetWindowTextLengthW(Handle());
    OwnEdit_ = true;
    SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(controlText.c_str()));
    OwnEdit_ = false;
    SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
    if (LineBreaks_ >= 0) {
      LineBreaks_ += CountLineBreaks(controlText);
    }
  }

  void Command(WORD notification) noexcept override {
    if (notification == EN_CHANGE && !OwnEdit_) {
      LineBreaks_ = -1; // the user edited the text: count again when asked
    }
  }

  HBRUSH ControlColor(HDC dc) noexcept override {
    if (!Brush_.Get()) {
      return nullptr;
    }
    SetTextColor(dc, ToColorRef(TextColor_));
    SetBkColor(dc, ToColorRef(BackgroundColor_));
    return Brush_.Get();
  }

protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept override {
    LRESULT code = DefaultHandling(message, wParam, lParam);
    if (message == WM_GETDLGCODE) {
      // The edit asks for every key; it keeps Enter (a line break) but gives up Tab, so the
      // focus moves on, and Escape, which it would turn into closing the window.
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      if (key && key->message == WM_KEYDOWN && key->wParam != VK_RETURN) {
        code &= ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTTAB);
      }
      code &= ~DLGC_WANTTAB;
    }
    return code;
  }

private:
  static int CountLineBreaks(const std::wstring& text) noexcept {
    return static_cast<int>(std::count(text.begin(), text.end(), L'\n'));
  }

  // The last character of the text without copying it, or '\0' for the empty text: the edit
  // lends its buffer for reading.
  wchar_t LastCharacter() const noexcept {
    const int length = GetWindowTextLengthW(Handle());
    if (length <= 0) {
      return L'\0';
    }
    auto buffer = reinterpret_cast<HLOCAL>(SendMessageW(Handle(), EM_GETHANDLE, 0, 0));
    const auto* text = buffer ? static_cast<const wchar_t*>(LocalLock(buffer)) : nullptr;
    if (!text) {
      return FallbackLastCharacter();
    }
    const wchar_t last = text[length - 1];
    LocalUnlock(buffer);
    return last;
  }

  wchar_t FallbackLastCharacter() const noexcept {
    try {
      const String text = Text();
      return text.IsEmpty() ? L'\0' : static_cast<wchar_t>(text.Utf8().back());
    } catch (...) {
      return L'\0';
    }
  }

  GdiObject<HBRUSH> Brush_;
  TColor BackgroundColor_ = clDefault;
  TColor TextColor_ = clWindowText;
  // Line breaks in the text, kept up to date by our own edits; -1 when unknown.
  mutable int LineBreaks_ = 0;
  bool OwnEdit_ = false;
};

} // namespace

} // namespace vcl::win32

namespace vcl::backend {

std::unique_ptr<NativeMemo> CreateMemo(NativeWindow& parent, TMemo&) {
  return std::make_unique<win32::Memo>(static_cast<win32::FormWindow&>(parent));
}

} // namespace vcl::backend
