// A way in for the test of what the box shows: a line handed over from the page, one UTF-8
// byte at a time (only numbers cross without helpers the page does not export), goes through
// the main form's Memo1->Lines->Add, the path the program's own status lines take.

#include "vcl/application.h"
#include "vcl/form.h"
#include "vcl/memo.h"

#include <emscripten.h>
#include <string>

namespace {

std::string& PendingLine() {
  static std::string line;
  return line;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void xlist_test_line_byte(int byte) {
  PendingLine().push_back(static_cast<char>(byte));
}

extern "C" EMSCRIPTEN_KEEPALIVE void xlist_test_add_line() {
  auto* memo = dynamic_cast<vcl::TMemo*>(vcl::Application->MainForm()->FindComponent("Memo1"));
  if (!memo) {
    EM_ASM(throw new Error("xlist_test_add_line: the main form has no memo named Memo1"));
  }
  memo->Lines->Add(PendingLine());
  PendingLine().clear();
}
