#include "vcl/event_dispatch.h"

#include "vcl/application.h"
#include "vcl/button.h"
#include "vcl/memo.h"
#include "vcl/memory_budget.h"

namespace vcl {

namespace {

// Runs what the user asked for inside the exception guard; false when it threw.
template <class Action>
bool Guarded(TObject& sender, const Action& action) noexcept {
  try {
    action();
    return true;
  } catch (...) {
    Application->HandleException(&sender);
    return false;
  }
}

} // namespace

void DispatchClick(TButton& button) noexcept {
  // The headroom is read once, before the press: when it is short, the handler's first own
  // allocation fails (Add's node, before the ring or the status line change), while the
  // library's work for it goes through. The budget ends before an error is shown.
  Guarded(button, [&] {
    const TPressBudget budget = Application->BeginPress();
    button.Click();
  });
}

void DispatchClose(TForm& form) noexcept {
  Guarded(form, [&] { form.Close(); });
}

bool DispatchMemoPaste(TMemo& memo, const String& text) noexcept {
  return Guarded(memo, [&] { memo.BeforeUserPaste(text); });
}

void DispatchException() noexcept {
  Application->HandleException(nullptr);
}

} // namespace vcl
