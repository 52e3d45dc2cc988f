#include "vcl/memo.h"

#include "accessible_name.h"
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
  Memo(FormWindow& parent, const String& name)
      : ChildWindow(parent.Handle(), L"EDIT",
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
                        ES_WANTRETURN,
                    WS_EX_CLIENTEDGE),
        AccessibleName_(ToWide(name.Utf8())) {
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
    SetWindowTextW(Handle(), ToControlText(text).c_str());
    SendMessageW(Handle(), EM_SETMODIFY, FALSE, 0);
    Shape_ = ShapeOf(text);
  }

  int LineCount() const override {
    const Shape& shape = KnownShape();
    return shape.LineBreaks + (shape.EndsWithLineBreak ? 0 : 1);
  }

  bool EndsWithLineBreak() const override { return KnownShape().EndsWithLineBreak; }

  void AppendText(const String& text) override {
    Shape shape = KnownShape();
    const int end = GetWindowTextLengthW(Handle());
    SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(Handle(), EM_REPLACESEL, FALSE,
                 reinterpret_cast<LPARAM>(ToControlText(text).c_str()));
    SendMessageW(Handle(), EM_SETMODIFY, FALSE, 0);
    SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
    if (!text.IsEmpty()) {
      const Shape tail = ShapeOf(text);
      shape.LineBreaks += tail.LineBreaks;
      shape.EndsWithLineBreak = tail.EndsWithLineBreak;
    }
    Shape_ = shape;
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
    if (message == WM_GETOBJECT) {
      // Screen readers know the box by the component's name: the form gives it no label.
      if (const LRESULT answer =
              AnswerGetObjectWithName(Handle(), wParam, lParam, AccessibleName_)) {
        return answer;
      }
    }
    LRESULT code = DefaultHandling(message, wParam, lParam);
    if (message == WM_GETDLGCODE) {
      // The edit asks for every key; it keeps Enter (a line break) but gives up Tab, so the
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
  // What the line count needs to know of the text, kept up to date by our own edits so that
  // appending a line stays cheap however long the text grows.
  struct Shape {
    int LineBreaks;
    bool EndsWithLineBreak;
  };

  static Shape ShapeOf(const String& text) {
    const std::string& utf8 = text.Utf8();
    return {static_cast<int>(std::count(utf8.begin(), utf8.end(), '\n')),
            utf8.empty() || utf8.back() == '\n'};
  }

  // The edit's modified flag tells whether the user changed the text since our last edit.
  const Shape& KnownShape() const {
    if (SendMessageW(Handle(), EM_GETMODIFY, 0, 0)) {
      Shape_ = ShapeOf(Text());
      SendMessageW(Handle(), EM_SETMODIFY, FALSE, 0);
    }
    return Shape_;
  }

  const std::wstring AccessibleName_;
  GdiObject<HBRUSH> Brush_;
  TColor BackgroundColor_ = clDefault;
  TColor TextColor_ = clWindowText;
  // Of the text as our own last edit left it; looked at again after the user's edits.
  mutable Shape Shape_{0, true};
};

} // namespace

} // namespace vcl::win32

namespace vcl::backend {

std::unique_ptr<NativeMemo> CreateMemo(NativeWindow& parent, TMemo& memo) {
  return std::make_unique<win32::Memo>(static_cast<win32::FormWindow&>(parent), memo.Name());
}

} // namespace vcl::backend
