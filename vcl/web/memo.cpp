#include "vcl/memo.h"

#include "element.h"
#include "vcl/event_dispatch.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace vcl::web {

namespace {

// What the page lays out in good time. The rows of a line of a megabyte laid out at once cost
// a second in WebKit: a longer line than this goes into the box in pieces, each laid out only
// while it is in view (memo_box.js, page.css). The browsers wrap a line of any length, and a
// run of any length, in good time.
constexpr backend::MemoLimits Limits{
    .LongestWord = 0, .LongestWrappedLine = 0, .PieceLength = 4096};

// The text lives in the browser, outside the program's memory; what the program spends on it
// is its copy of the text while the core reads it (at most 3 bytes of UTF-8 a unit). The box
// holds as much as the browser's strings do.
constexpr backend::MemoCosts Costs{
    .PerCharacter = 3, .PerLine = 0, .MostCharacters = 0x7FFF'FFFE, .MostLines = 0x7FFF'FFFE};

// A text the page put on the heap for the program (window_system.h).
String HeapText(char* pointer) {
  const std::unique_ptr<char, decltype(&std::free)> text(pointer, &std::free);
  if (!text) {
    throw std::bad_alloc();
  }
  return String(text.get());
}

// The memo as the page's box of plain text (an editable block element, its lines kept in
// blocks of their own, memo.js and memo_box.js): editable, wraps at word boundaries (a word
// wider than the box anywhere), no scroll bars, no limit on its text (the page's stylesheet
// gives the look). Appending adds to the last block only, so it reads none of the text.
//
// The page holds a paste back (memo.js) until the core has judged it, then makes it itself: the
// engines' own paste of many lines takes minutes.
class Memo : public Element<backend::NativeMemo>, public EventTarget {
public:
  Memo(int window, TMemo& memo)
      : Element(xlist_create_memo(window, memo.Name().c_str(), PasteEvent)), Memo_(memo) {
    Listen(Handle(), *this);
  }

  void OnPageEvent(int kind) noexcept override {
    if (kind != PasteEvent) {
      return;
    }
    try {
      const String text = HeapText(xlist_memo_pasted_text(Handle()));
      xlist_memo_end_paste(Handle(), DispatchMemoPaste(Memo_, text) ? 1 : 0);
    } catch (...) {
      xlist_memo_end_paste(Handle(), 0);
      DispatchException();
    }
  }

  // A memo shows its lines, not a caption.
  void SetCaption(const String&) override {}

  String Text() const override { return HeapText(xlist_memo_text(Handle())); }

  void SetText(const String& text, std::span<const std::size_t> pieces) override {
    xlist_memo_set_text(Handle(), text.c_str(), pieces.data(), static_cast<int>(pieces.size()));
  }
  void AppendText(const String& text, std::span<const std::size_t> pieces) override {
    xlist_memo_append(Handle(), text.c_str(), pieces.data(), static_cast<int>(pieces.size()));
  }
  bool TakeUserEdit() override { return xlist_memo_take_user_edit(Handle()) != 0; }
  void SetWrapping(bool wrap) override { xlist_memo_set_wrapping(Handle(), wrap ? 1 : 0); }

private:
  TMemo& Memo_;
};

} // namespace

} // namespace vcl::web

namespace vcl::backend {

std::unique_ptr<NativeMemo> CreateMemo(NativeWindow& parent, TMemo& memo) {
  return std::make_unique<web::Memo>(web::HandleOf(parent), memo);
}

MemoLimits MemoLayoutLimits() noexcept {
  return web::Limits;
}

MemoCosts MemoStorageCosts() noexcept {
  return web::Costs;
}

} // namespace vcl::backend
