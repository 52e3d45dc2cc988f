#pragma once

// Unit1: the program's main window. Its layout is the form description TFORM1 (in resources/);
// the published table below ties that description to these members.

#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/memo.h"
#include "vcl/published.h"

class TForm1 : public vcl::TForm {
public:
  vcl::TButton* Add = nullptr;
  vcl::TButton* Remove = nullptr;
  vcl::TMemo* Memo1 = nullptr;
  void AddClick(vcl::TObject* Sender);
  void RemoveClick(vcl::TObject* Sender);

  explicit TForm1(vcl::TComponent* Owner);

  static const vcl::TPublishedTable Published;
};

extern TForm1* Form1;
