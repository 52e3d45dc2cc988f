#include "shared/cases.h"
#include "test_forms.h"
#include "vcl/application.h"
#include "vcl/backend.h"
#include "vcl/exception.h"
#include "vcl/form_loader.h"

#include <gtest/gtest.h>

namespace xlist_test {

namespace {

using vcl::String;

// --- Faults: every broken description is refused with its own message, whether the reader
// or the loader finds it (the reader's own test, in form_reader/, tells which). ---

class BrokenDescriptionTest : public testing::TestWithParam<BrokenDescription> {};

TEST_P(BrokenDescriptionTest, IsRefusedWithItsMessage) {
  const BrokenDescription& broken = GetParam();
  TSmallForm form(nullptr);
  try {
    vcl::LoadForm(form, TSmallForm::Published, broken.Text);
    FAIL() << "the description was read";
  } catch (const vcl::EReadError& error) {
    EXPECT_EQ(error.Message.Utf8(), broken.Message);
    EXPECT_EQ(dynamic_cast<const vcl::EClassNotFound*>(&error) != nullptr, broken.ClassNotFound);
  }
}

std::string CaseName(const testing::TestParamInfo<BrokenDescription>& tested) {
  return tested.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Loader, BrokenDescriptionTest, testing::ValuesIn(BrokenDescriptions()),
                         CaseName);

// --- What reads: the small form with each kind of value. ---

TSmallForm& Read(TSmallForm& form, const std::string& buttonLines) {
  vcl::LoadForm(form, TSmallForm::Published, WithButtonLines(buttonLines));
  return form;
}

TEST(Loader, BindsTheFieldAndTheHandler) {
  TSmallForm form(nullptr);
  Read(form, "    OnClick = Button1Click\n");
  ASSERT_NE(form.Button1, nullptr);
  EXPECT_EQ(form.FindComponent("Button1"), form.Button1);
  EXPECT_EQ(form.Button1->Owner(), &form);
  EXPECT_EQ(form.Button1->Parent(), &form);
  EXPECT_EQ(form.Name(), String("Form"));
  form.Button1->Click();
  EXPECT_EQ(form.Clicks, 1);
  EXPECT_EQ(form.LastSender, form.Button1);
}

TEST(Loader, LeavesAnUnsetEventEmpty) {
  TSmallForm form(nullptr);
  Read(form, "");
  EXPECT_FALSE(form.Button1->OnClick);
  form.Button1->Click(); // with no handler a press does nothing
  EXPECT_EQ(form.Clicks, 0);
}

TEST(Loader, IgnoresCaseInTheLibrarysVocabulary) {
  TSmallForm form(nullptr);
  vcl::LoadForm(form, TSmallForm::Published,
                "OBJECT Form: TSmallForm\n"
                "  object Button1: TButton\n"
                "    font.HEIGHT = -19\n"
                "    Font.Color = CLFUCHSIA\n"
                "    Font.Charset = ansi_charset\n"
                "    Font.Style = [FSBOLD, fsItalic]\n"
                "    parentfont = TRUE\n"
                "    onclick = Button1Click\n"
                "  End\n"
                "END\n");
  const vcl::TFont& font = *form.Button1->Font();
  EXPECT_EQ(font.Height(), -19);
  EXPECT_EQ(font.Color(), vcl::clFuchsia);
  EXPECT_EQ(font.Charset(), vcl::ANSI_CHARSET);
  EXPECT_EQ(font.Style(), vcl::fsBold | vcl::fsItalic);
  EXPECT_TRUE(form.Button1->ParentFont()); // set after the font, so it stands
  EXPECT_TRUE(form.Button1->OnClick);
}

TEST(Loader, ReadsColoursAndCharsetsAsNumbers) {
  TSmallForm form(nullptr);
  Read(form, "    Color = 16777215\n    Font.Color = 255\n    Font.Charset = 255\n");
  EXPECT_EQ(form.Button1->Color(), vcl::clWhite);
  EXPECT_EQ(form.Button1->Font()->Color(), 0x0000FFu);
  EXPECT_EQ(form.Button1->Font()->Charset(), vcl::OEM_CHARSET);
}

// A layout recorded at 120 dpi is held in 96-dpi units: every position, size and own font
// height times 96 / 120, rounded to the nearest pixel.
TEST(Loader, ScalesALayoutRecordedAtAnotherResolution) {
  TSmallForm form(nullptr);
  vcl::LoadForm(form, TSmallForm::Published,
                "object Form: TSmallForm\n"
                "  Left = 300\n  Top = 250\n  Width = 540\n  Height = 375\n"
                "  Font.Height = -15\n"
                "  PixelsPerInch = 120\n"
                "  object Button1: TButton\n"
                "    Left = 10\n    Top = 13\n    Width = 94\n    Height = 31\n"
                "  end\n"
                "end\n");
  EXPECT_EQ(form.PixelsPerInch(), 120);
  EXPECT_EQ(form.Left(), 240);
  EXPECT_EQ(form.Top(), 200);
  EXPECT_EQ(form.Width(), 432);
  EXPECT_EQ(form.Height(), 300);
  EXPECT_EQ(form.Font()->Height(), -12);
  EXPECT_EQ(form.Button1->Left(), 8);
  EXPECT_EQ(form.Button1->Top(), 10);    // 10.4
  EXPECT_EQ(form.Button1->Width(), 75);  // 75.2
  EXPECT_EQ(form.Button1->Height(), 25); // 24.8
  EXPECT_TRUE(form.Button1->ParentFont());
  EXPECT_EQ(form.Button1->UsedFont().Height(), -12);
}

TEST(Loader, ScalesAControlsOwnFont) {
  TSmallForm form(nullptr);
  vcl::LoadForm(form, TSmallForm::Published,
                "object Form: TSmallForm\n"
                "  PixelsPerInch = 144\n"
                "  object Button1: TButton\n"
                "    Font.Height = -16\n"
                "  end\n"
                "end\n");
  EXPECT_FALSE(form.Button1->ParentFont());
  EXPECT_EQ(form.Button1->Font()->Height(), -11); // -10.67
  EXPECT_EQ(form.Font()->Height(), -7);           // the default -11 recorded at 144: -7.33
}

// --- The real description of the main window. ---

std::string MainWindowDescription() {
  std::optional<std::string_view> bytes = vcl::backend::FindResourceData("TFORM1");
  if (!bytes) {
    throw std::runtime_error("the program carries no TFORM1");
  }
  return std::string(*bytes);
}

void ExpectBounds(const vcl::TControl& control, const StoredLayout& stored) {
  EXPECT_EQ(control.Name(), String(stored.Name));
  EXPECT_EQ(control.Left(), stored.Left) << stored.Name;
  EXPECT_EQ(control.Top(), stored.Top) << stored.Name;
  EXPECT_EQ(control.Width(), stored.Width) << stored.Name;
  EXPECT_EQ(control.Height(), stored.Height) << stored.Name;
}

void ExpectFont(const vcl::TFont& font, int height, vcl::TColor color, vcl::TFontCharset charset) {
  EXPECT_EQ(font.Name(), String("MS Sans Serif"));
  EXPECT_EQ(font.Height(), height);
  EXPECT_EQ(font.Color(), color);
  EXPECT_EQ(font.Charset(), charset);
  EXPECT_EQ(font.Style(), 0);
}

TEST(MainWindowDescription, ReadsIntoTheMainWindowsObjectsAndValues) {
  TMainLikeForm form(nullptr);
  vcl::LoadForm(form, TMainLikeForm::Published, MainWindowDescription());

  EXPECT_EQ(form.Name(), String("Form1"));
  ExpectBounds(form, StoredWindow());
  EXPECT_EQ(form.Caption(), String("Form1"));
  ExpectFont(*form.Font(), -StoredWindow().FontHeight, vcl::clWindowText, vcl::DEFAULT_CHARSET);
  EXPECT_EQ(form.PixelsPerInch(), 96);
  EXPECT_EQ(form.TextHeight(), 13);

  // Exactly three components, in the order of the description, each in its field.
  ASSERT_EQ(form.ComponentCount(), 3);
  EXPECT_EQ(form.Components(0), form.Add);
  EXPECT_EQ(form.Components(1), form.Remove);
  EXPECT_EQ(form.Components(2), form.Memo1);

  ASSERT_NE(form.Add, nullptr);
  EXPECT_EQ(form.Add->Name(), String("Add"));
  ExpectBounds(*form.Add, StoredControl("Add"));
  EXPECT_EQ(form.Add->Caption(), String("Add"));
  EXPECT_EQ(form.Add->TabOrder(), 0);
  EXPECT_TRUE(form.Add->ParentFont());
  EXPECT_EQ(&form.Add->UsedFont(), form.Font());

  ASSERT_NE(form.Remove, nullptr);
  EXPECT_EQ(form.Remove->Name(), String("Remove"));
  ExpectBounds(*form.Remove, StoredControl("Remove"));
  EXPECT_EQ(form.Remove->Caption(), String("Remove"));
  EXPECT_EQ(form.Remove->TabOrder(), 1);
  EXPECT_TRUE(form.Remove->ParentFont());

  ASSERT_NE(form.Memo1, nullptr);
  EXPECT_EQ(form.Memo1->Name(), String("Memo1"));
  ExpectBounds(*form.Memo1, StoredControl("Memo1"));
  EXPECT_EQ(form.Memo1->Color(), vcl::clFuchsia);
  EXPECT_FALSE(form.Memo1->ParentFont());
  ExpectFont(form.Memo1->UsedFont(), -StoredControl("Memo1").FontHeight, vcl::clBlack,
             vcl::ANSI_CHARSET);
  EXPECT_EQ(form.Memo1->TabOrder(), 2);
  ASSERT_EQ(form.Memo1->Lines->Count(), 1);
  EXPECT_EQ(form.Memo1->Lines->Get(0), String(""));
  EXPECT_EQ(form.Memo1->Lines->Text(), String("\n"));

  // Each button's event reaches its own handler and no other.
  form.Add->Click();
  EXPECT_EQ(form.AddClicks, 1);
  EXPECT_EQ(form.RemoveClicks, 0);
  form.Remove->Click();
  form.Remove->Click();
  EXPECT_EQ(form.AddClicks, 1);
  EXPECT_EQ(form.RemoveClicks, 2);
}

// --- CreateForm leaves nothing behind when the description cannot be read. ---

// The real TFORM1, read for a form that publishes no Memo1: the reader has created Add and
// Remove by the time it refuses Memo1.
class TFormWithoutMemo : public vcl::TForm {
public:
  using vcl::TForm::TForm;
  vcl::TButton* Add = nullptr;
  vcl::TButton* Remove = nullptr;
  void AddClick(vcl::TObject*) {}
  void RemoveClick(vcl::TObject*) {}
  static const vcl::TPublishedTable Published;
};
const vcl::TPublishedTable TFormWithoutMemo::Published{
    "TForm1",
    {vcl::Field("Add", &TFormWithoutMemo::Add), vcl::Field("Remove", &TFormWithoutMemo::Remove)},
    {vcl::Handler("AddClick", &TFormWithoutMemo::AddClick),
     vcl::Handler("RemoveClick", &TFormWithoutMemo::RemoveClick)}};

// A form class the program carries no description for.
class TFormWithNoDescription : public vcl::TForm {
public:
  using vcl::TForm::TForm;
  static const vcl::TPublishedTable Published;
};
const vcl::TPublishedTable TFormWithNoDescription::Published{"TFormWithNoDescription", {}, {}};

TEST(CreateForm, LeavesNothingBehindWhenTheDescriptionIsRefused) {
  const int owned = vcl::Application->ComponentCount();
  TFormWithoutMemo untouched(nullptr);
  TFormWithoutMemo* form = &untouched;
  try {
    vcl::Application->CreateForm(&form);
    FAIL() << "the form was created";
  } catch (const vcl::EReadError& error) {
    EXPECT_EQ(error.Message.Utf8(), "line 32, object Memo1: TForm1 publishes no field named Memo1");
  }
  EXPECT_EQ(form, &untouched);
  EXPECT_EQ(vcl::Application->ComponentCount(), owned);
  EXPECT_EQ(vcl::Application->MainForm(), nullptr);
}

TEST(CreateForm, LeavesNothingBehindWhenTheDescriptionIsMissing) {
  const int owned = vcl::Application->ComponentCount();
  TFormWithNoDescription* form = nullptr;
  try {
    vcl::Application->CreateForm(&form);
    FAIL() << "the form was created";
  } catch (const vcl::EResNotFound& error) {
    EXPECT_EQ(error.Message.Utf8(),
              "Resource TFORMWITHNODESCRIPTION not found: the program carries "
              "no form description for TFormWithNoDescription");
  }
  EXPECT_EQ(form, nullptr);
  EXPECT_EQ(vcl::Application->ComponentCount(), owned);
}

} // namespace
} // namespace xlist_test
