#include "vcl/memo.h"

#include "vcl/library_work.h"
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
  NativeMemo_->SetText(Text_);
  Text_ = String();
  Announcer_ = backend::CreateAnnouncer(*NativeMemo_, StatusDescription);
}

std::unique_ptr<backend::NativeControl> TMemo::CreateNative() {
  auto native = backend::CreateMemo(ParentWindow(), *this);
  NativeMemo_ = native.get();
  return native;
}

String TMemo::Text() const {
  return NativeMemo_ ? NativeMemo_->Text() : Text_;
}

void TMemo::SetText(const String& text) {
  if (NativeMemo_) {
    NativeMemo_->SetText(text);
  } else {
    Text_ = text;
  }
}

int TMemo::LineCount() const {
  return NativeMemo_ ? NativeMemo_->LineCount() : static_cast<int>(SplitLines(Text_.Utf8()).size());
}

bool TMemo::EndsWithLineBreak() const {
  if (NativeMemo_) {
    return NativeMemo_->EndsWithLineBreak();
  }
  return Text_.IsEmpty() || Text_.Utf8().back() == '\n';
}

void TMemo::AppendText(const String& text) {
  if (NativeMemo_) {
    NativeMemo_->AppendText(text);
  } else {
    Text_ += text;
  }
}

} // namespace vcl
