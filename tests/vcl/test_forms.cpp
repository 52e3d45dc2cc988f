#include "test_forms.h"

namespace xlist_test {

const vcl::TPublishedTable TSmallForm::Published{
    "TSmallForm",
    {vcl::Field("Button1", &TSmallForm::Button1)},
    {vcl::Handler("Button1Click", &TSmallForm::Button1Click)}};

void TSmallForm::Button1Click(vcl::TObject* Sender) {
  ++Clicks;
  LastSender = Sender;
}

const vcl::TPublishedTable TMainLikeForm::Published{
    "TForm1",
    {vcl::Field("Add", &TMainLikeForm::Add), vcl::Field("Remove", &TMainLikeForm::Remove),
     vcl::Field("Memo1", &TMainLikeForm::Memo1)},
    {vcl::Handler("AddClick", &TMainLikeForm::AddClick),
     vcl::Handler("RemoveClick", &TMainLikeForm::RemoveClick)}};

void TMainLikeForm::AddClick(vcl::TObject*) {
  ++AddClicks;
}
void TMainLikeForm::RemoveClick(vcl::TObject*) {
  ++RemoveClicks;
}

} // namespace xlist_test
