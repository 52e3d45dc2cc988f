#include "vcl/event_dispatch.h"

#include "vcl/application.h"
#include "vcl/button.h"

namespace vcl {

namespace {

// Runs what the user asked for inside the exception guard, the memory reserve set aside first.
template <class Action>
void Guarded(TObject& sender, const Action& action) noexcept {
  Application->KeepMemoryReserve();
  try {
    action();
  } catch (...) {
    Application->HandleException(&sender);
  }
}

} // namespace

void DispatchClick(TButton& button) noexcept {
  Guarded(button, [&] { button.Click(); });
}

void DispatchClose(TForm& form) noexcept {
  Guarded(form, [&] { form.Close(); });
}

void DispatchException() noexcept {
  Application->HandleException(nullptr);
}

} // namespace vcl
