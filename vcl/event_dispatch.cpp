#include "vcl/event_dispatch.h"

#include "vcl/application.h"
#include "vcl/button.h"

namespace vcl {

void DispatchClick(TButton& button) noexcept {
  try {
    button.Click();
  } catch (...) {
    Application->HandleException(&button);
  }
}

void DispatchClose(TForm& form) noexcept {
  try {
    form.Close();
  } catch (...) {
    Application->HandleException(&form);
  }
}

} // namespace vcl
