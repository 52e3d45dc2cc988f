// libFuzzer target: any text read as a form description either builds the form or is refused
// with an EReadError whose message says where. Anything else (another exception, a crash, a
// leak, a hang) is a fault the fuzzer reports.

#include "test_forms.h"
#include "vcl/exception.h"
#include "vcl/form_loader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

template <class TFormClass>
void ReadInto(std::string_view text) {
  TFormClass form(nullptr);
  try {
    vcl::LoadForm(form, TFormClass::Published, text);
  } catch (const vcl::EReadError& error) {
    if (error.Message.Utf8().rfind("line ", 0) != 0) {
      std::abort(); // a refusal must say on which line
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The small form for the refused descriptions of the tests, the main window's members for
  // the real description: each seed reaches deep into the reader for one of them.
  ReadInto<xlist_test::TSmallForm>(text);
  ReadInto<xlist_test::TMainLikeForm>(text);
  return 0;
}
