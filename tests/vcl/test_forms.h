#pragma once

// Forms the loader's tests and the fuzzer read descriptions into. Each has its own published
// table; the handlers count their calls so a test can see that an event was bound.

#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/memo.h"
#include "vcl/published.h"

#include <string>

namespace xlist_test {

// A TSmallForm whose one button carries these property lines, starting on line 3.
inline std::string WithButtonLines(const std::string& lines) {
  return "object Form: TSmallForm\n"
         "  object Button1: TButton\n" +
         lines +
         "  end\n"
         "end\n";
}

// One button and one handler: the smallest form a broken description can be written for.
class TSmallForm : public vcl::TForm {
public:
  using vcl::TForm::TForm;

  vcl::TButton* Button1 = nullptr;
  void Button1Click(vcl::TObject* Sender);

  int Clicks = 0;
  vcl::TObject* LastSender = nullptr;

  static const vcl::TPublishedTable Published;
};

// The main window's members under its class name, apart from the program's own handlers, so
// the real description can be read without running the item commands.
class TMainLikeForm : public vcl::TForm {
public:
  using vcl::TForm::TForm;

  vcl::TButton* Add = nullptr;
  vcl::TButton* Remove = nullptr;
  vcl::TMemo* Memo1 = nullptr;
  void AddClick(vcl::TObject* Sender);
  void RemoveClick(vcl::TObject* Sender);

  int AddClicks = 0;
  int RemoveClicks = 0;

  static const vcl::TPublishedTable Published;
};

} // namespace xlist_test
