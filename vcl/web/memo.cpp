#include "vcl/memo.h"

#include "element.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace vcl::web {

namespace {

// The memo as the page's box of plain text (an editable block element, its lines kept in
// blocks of their own, memo.js and memo_blocks.js): editable, wraps at word boundaries (a word
// wider than the box anywhere), no scroll bars, no limit on its text (the page's stylesheet
// gives the look). Appending adds to the last block only, and the box keeps its line count as
// it grows, so neither reads the whole text; a line of a megabyte is laid out only where it is
// in view.
class Memo : public Element<backend::NativeMemo> {
public:
  Memo(int window, TMemo& memo) : Element(xlist_create_memo(window, memo.Name().c_str())) {}

  // A memo shows its lines, not a caption.
  void SetCaption(const String&) override {}

  String Text() const override {
    const std::unique_ptr<char, decltype(&std::free)> text(xlist_memo_text(Handle()), &std::free);
    if (!text) {
      throw std::bad_alloc();
    }
    return String(text.get());
  }

  void SetText(const String& text) override { xlist_memo_set_text(Handle(), text.c_str()); }
  int LineCount() const override { return xlist_memo_line_count(Handle()); }
  bool EndsWithLineBreak() const override { return xlist_memo_ends_with_line_break(Handle()) != 0; }
  void AppendText(const String& text) override { xlist_memo_append(Handle(), text.c_str()); }
};

} // namespace

} // namespace vcl::web

namespace vcl::backend {

std::unique_ptr<NativeMemo> CreateMemo(NativeWindow& parent, TMemo& memo) {
  return std::make_unique<web::Memo>(web::HandleOf(parent), memo);
}

} // namespace vcl::backend
