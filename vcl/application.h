#pragma once

#include "vcl/exception.h"
#include "vcl/form.h"
#include "vcl/memory_budget.h"
#include "vcl/memory_reserve.h"

#include <functional>
#include <memory>

namespace vcl {

using TExceptionEvent = std::function<void(TObject* Sender, Exception* E)>;

// The program as a whole: connects to the window system, creates forms, runs the event loop
// and shows exceptions. Owns its forms; the first form created is the main form, and closing
// it ends Run.
class TApplication : public TComponent {
public:
  TApplication();
  ~TApplication() override;

  // Connects to the window system and loads the program's icon (MAINICON).
  // Throws EPlatformError or EResNotFound.
  void Initialize();

  // Creates a form of the given class owned by the application, reads its stored description,
  // creates its window (hidden) and stores it in *Reference. On any failure nothing is left
  // behind: *Reference is untouched and the exception goes to the caller.
  template <class TFormClass>
  void CreateForm(TFormClass** Reference) {
    auto form = std::make_unique<TFormClass>(this);
    AdoptForm(*form, TFormClass::Published);
    *Reference = form.release();
  }

  TForm* MainForm() const noexcept;

  // Destroys every form, then disconnects from the window system. For the end of the run,
  // before the exit handlers tear down the toolkit's own static data; the destructor leaves
  // both to the end of the process if nobody did. exitStatus is the status the run ends with,
  // which the process ends with at once if the toolkit cannot be torn down.
  void Finalize(int exitStatus) noexcept;

  // Shows the main form and runs the event loop until the main form is closed.
  void Run();
  // Ends Run.
  void Terminate();

  // For use inside a catch block: passes the exception being handled to OnException if set,
  // else to ShowException. A std::bad_alloc shows as "Out of memory", with the memory reserve
  // handed back to the heap while it is shown. Never throws.
  void HandleException(TObject* Sender) noexcept;
  // Before a user's press: sets the memory reserve aside again where an out-of-memory error
  // used it, then gives the press its budget from what it has (PressMemory): while the budget
  // lives, a short press's own allocations are refused. Throws std::bad_alloc, as the press's
  // first allocation would fail, when less than half of the reserve can be had (too little for
  // even the error box) or the headroom is below the floor.
  [[nodiscard]] TPressBudget BeginPress();
  // What a press has of the memory left under the limits: the headroom against the budget and
  // the floor. Only reads: takes nothing and never throws.
  TPressMemory PressMemory() const noexcept;
  // Whether the memory reserve is held, at least half of it.
  bool HoldsMemoryReserve() const noexcept;
  // Shows the exception's message in an error box titled with Title.
  void ShowException(const Exception* E) noexcept;

  String Title;
  TExceptionEvent OnException;

private:
  void AdoptForm(TForm& form, const TPublishedTable& published);
  // Sets aside what of the memory reserve is not held; throws std::bad_alloc when less than
  // half of it is held after that.
  void TakeMemoryReserve();
  void Report(TObject* Sender, Exception& E);

  bool Initialized_ = false;
  TMemoryReserve MemoryReserve_;
};

extern TApplication* Application;

} // namespace vcl
