#include "vcl/memo.h"

#include "vcl/library_work.h"
#include "vcl/memo_paste.h"
#include "vcl/property_table.h"

namespace vcl {

namespace {

using form_reader::Value;

// What screen readers say after the box's name: its lines are the program's answers to presses.
constexpr char StatusDescription[] = "Status of the ring";

// clang-format off
const Property MemoOwn[] = {
    {"Lines", PropertyKind::Object, nullptr, [](TObject& t) -> TObject& { return *As<TMemo>(t).Lines; }, &TStrings::Properties},
};
// clang-format on

} // namespace

const PropertyTable TMemo::Properties{"TMemo", &TControl::Properties, MemoOwn};
const ComponentClass TMemo::Class{
    "TMemo", [](TComponent* owner) -> TControl* { return new TMemo(owner); }, &TMemo::Properties};

int TMemoLines::Count() const {
  const TLibraryWork work;
  return Memo_.LineCount();
}

String TMemoLines::Get(int Index) const {
  const TLibraryWork work;
  const std::vector<String> lines = SplitLines(Memo_.Text().Utf8());
  if (Index < 0 || Index >= static_cast<int>(lines.size())) {
    IndexError(Index);
  }
  return lines[static_cast<size_t>(Index)];
}

int TMemoLines::Add(const String& S) {
  const TLibraryWork work;
  String text = Memo_.EndsWithLineBreak() ? S : "\n" + S;
  Memo_.AppendText(text + "\n");
  if (Memo_.Announcer_) {
    Memo_.Announcer_->Announce(S);
  }
  return Count() - 1;
}

String TMemoLines::Text() const {
  const TLibraryWork work;
  return Memo_.Text();
}

void TMemoLines::SetText(const String& text) {
  const TLibraryWork work;
  Memo_.SetText(text);
}

TMemo::TMemo(TComponent* Owner) : TControl(Owner), Lines(&Lines_), Lines_(*this) {}

void TMemo::CreateHandle() {
  TControl::CreateHandle();
  const String text = Text_;
  Text_ = String();
  SetText(text);
  Announcer_ = backend::CreateAnnouncer(*NativeMemo_, StatusDescription);
}

std::unique_ptr<backend::NativeControl> TMemo::CreateNative() {
  auto native = backend::CreateMemo(ParentWindow(), *this);
  NativeMemo_ = native.get();
  return native;
}

void TMemo::BeforeUserPaste(const String& text) {
  const TMemoShape paste = TMemoShape::Of(text);
  CheckPaste(Known(), paste, backend::MemoStorageCosts(), backend::MemoryHeadroom(),
             backend::PressMemoryNeeds().Budget);
  if (!WrapsLines(paste.LongestLine(), backend::MemoLayoutLimits())) {
    Wrap(false);
  }
}

String TMemo::Text() const {
  return NativeMemo_ ? NativeMemo_->Text() : Text_;
}

void TMemo::SetText(const String& text) {
  Shape_ = TMemoShape::Of(text);
  if (!NativeMemo_) {
    Text_ = text;
    return;
  }
  // Off before the text goes in, on only after the old text is gone: never a long line wrapped.
  const backend::MemoLimits limits = backend::MemoLayoutLimits();
  const bool wrap = WrapsLines(Shape_.LongestLine(), limits);
  if (!wrap) {
    Wrap(false);
  }
  NativeMemo_->SetText(text, PieceEnds(text, Shape_.LongestLine(), limits));
  Wrap(wrap);
}

int TMemo::LineCount() const {
  return Known().LineCount();
}

bool TMemo::EndsWithLineBreak() const {
  return Known().EndsWithLineBreak();
}

void TMemo::AppendText(const String& text) {
  if (!NativeMemo_) {
    Text_ += text;
    Shape_.Append(text);
    return;
  }
  const TMemoShape tail = TMemoShape::Of(text);
  TMemoShape after = Known();
  after.Append(text);
  const backend::MemoLimits limits = backend::MemoLayoutLimits();
  if (!WrapsLines(after.LongestLine(), limits)) {
    Wrap(false);
  }
  NativeMemo_->AppendText(text, PieceEnds(text, tail.LongestLine(), limits));
  Shape_ = after;
}

const TMemoShape& TMemo::Known() const {
  if (NativeMemo_ && NativeMemo_->TakeUserEdit()) {
    Shape_ = TMemoShape::Of(NativeMemo_->Text());
    Wrap(WrapsLines(Shape_.LongestLine(), backend::MemoLayoutLimits()));
  }
  return Shape_;
}

void TMemo::Wrap(bool wrap) const {
  if (wrap != Wrapping_) {
    NativeMemo_->SetWrapping(wrap);
    Wrapping_ = wrap;
  }
}

} // namespace vcl
