#include "vcl/form.h"

#include "vcl/application.h"
#include "vcl/form_loader.h"
#include "vcl/property_table.h"

#include <algorithm>
#include <cctype>

namespace vcl {

namespace {

using form_reader::Value;

// clang-format off
const Property FormOwn[] = {
    {"Caption", PropertyKind::Value, [](TObject& t, const Value& v) { As<TForm>(t).SetCaption(AsString(v)); }},
    {"PixelsPerInch", PropertyKind::Value, [](TObject& t, const Value& v) { As<TForm>(t).SetPixelsPerInch(AsPositiveInteger(v)); }},
    {"TextHeight", PropertyKind::Value, [](TObject& t, const Value& v) { As<TForm>(t).SetTextHeight(AsInteger(v)); }},
};
// clang-format on

} // namespace

const PropertyTable TForm::Properties{"TForm", &TControl::Properties, FormOwn};

TForm::TForm(TComponent* Owner) : TControl(Owner) {}

// The controls go before the window they sit in (a native window takes its children with it).
TForm::~TForm() {
  DestroyComponents();
}

void TForm::ReadDescription(const TPublishedTable& published) {
  std::string resource = published.ClassName.Utf8();
  std::transform(resource.begin(), resource.end(), resource.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::optional<std::string_view> description = backend::FindResourceData(resource);
  if (!description) {
    throw EResNotFound("Resource " + resource +
                       " not found: the program carries no form description for " +
                       published.ClassName);
  }
  LoadForm(*this, published, *description);
}

std::vector<TControl*> TForm::Controls() const {
  std::vector<TControl*> controls;
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* control = dynamic_cast<TControl*>(Components(i));
        control && control->Parent() == this) {
      controls.push_back(control);
    }
  }
  return controls;
}

void TForm::CreateHandle() {
  TControl::CreateHandle();
  for (TControl* control : Controls()) {
    control->CreateHandle();
  }
  UpdateTabOrder();
}

std::unique_ptr<backend::NativeControl> TForm::CreateNative() {
  return backend::CreateFormWindow(*this);
}

backend::NativeWindow* TForm::NativeWindow() const noexcept {
  return static_cast<backend::NativeWindow*>(Native());
}

void TForm::UpdateTabOrder() {
  // Sorted by insertion, which keeps controls of equal TabOrder in the form's order: for the
  // handful of controls a form holds, all the sorting needed, in far less code than a merge sort.
  std::vector<TControl*> controls = Controls();
  for (std::size_t i = 1; i < controls.size(); ++i) {
    for (std::size_t j = i; j > 0 && controls[j - 1]->TabOrder() > controls[j]->TabOrder(); --j) {
      std::swap(controls[j - 1], controls[j]);
    }
  }
  std::vector<backend::NativeControl*> chain;
  for (const TControl* control : controls) {
    chain.push_back(control->Native());
  }
  NativeWindow()->SetTabOrder(chain);
}

void TForm::ScaleBy(int multiplier, int divisor) {
  TControl::ScaleBy(multiplier, divisor);
  for (TControl* control : Controls()) {
    control->ScaleBy(multiplier, divisor);
  }
}

void TForm::ChildTabOrderChanged() {
  if (HandleAllocated()) {
    UpdateTabOrder();
  }
}

void TForm::FontChanged() {
  TControl::FontChanged();
  for (TControl* control : Controls()) {
    if (control->ParentFont()) {
      control->SetParentFont(true); // passes the new font on
    }
  }
}

void TForm::Show() {
  if (!HandleAllocated()) {
    CreateHandle();
  }
  NativeWindow()->Show();
}

void TForm::Close() {
  if (HandleAllocated()) {
    NativeWindow()->Hide();
  }
  if (Application->MainForm() == this) {
    Application->Terminate();
  }
}

} // namespace vcl
