#include "shell/main_window.h"

#include "item_store/item_commands.h"

TForm1* Form1;

const vcl::TPublishedTable TForm1::Published{"TForm1",
                                             {vcl::Field("Add", &TForm1::Add),
                                              vcl::Field("Remove", &TForm1::Remove),
                                              vcl::Field("Memo1", &TForm1::Memo1)},
                                             {vcl::Handler("AddClick", &TForm1::AddClick),
                                              vcl::Handler("RemoveClick", &TForm1::RemoveClick)}};

TForm1::TForm1(vcl::TComponent* Owner) : vcl::TForm(Owner) {}

void TForm1::AddClick(vcl::TObject*) {
  AddCommand();
  Memo1->Lines->Add(vcl::String(MessageBuffer));
}

void TForm1::RemoveClick(vcl::TObject*) {
  RemoveCommand();
  Memo1->Lines->Add(vcl::String(MessageBuffer));
}
