#include "vcl/event_dispatch.h"

#include "vcl/application.h"
#include "vcl/button.h"

namespace vcl {

void DispatchClick(TButton& button) noexcept {
  Application->KeepMemoryReserve();
  try {
    button.Click();
  } catch (...) {
    Application->HandleException(&button);
  }
}

void DispatchClose(TForm& form) noexcept {
  Application->KeepMemoryReserve();
  try {
    form.Close();
  } catch (...) {
    Application->HandleException(&form);
  }
}

void DispatchException() noexcept {
  Application->HandleException(nullptr);
}

} // namespace vcl
