#include "vcl/application.h"

#include "vcl/backend.h"

#include <new>

namespace vcl {

namespace {
TApplication TheApplication;
}

TApplication* Application = &TheApplication;

namespace {
// Enough for the toolkit to build and show one error box from nothing.
constexpr std::size_t MemoryReserveSize = 4 << 20;
} // namespace

TApplication::TApplication() : TComponent(nullptr), MemoryReserve_(MemoryReserveSize) {}

// Reached in the exit handlers. A normal end has finalized already (the entry does when WinMain
// returns, or the system cleans up after a Windows program). An end the toolkit forces, by
// exit() from inside its event loop (Qt does when the display connection breaks), comes here
// with the windows up: destroying them inside the exit handlers, while the toolkit tears its own
// data down, would crash. They are left to the end of the process, as its memory is.
TApplication::~TApplication() {
  AbandonComponents();
}

void TApplication::Finalize(int exitStatus) noexcept {
  // Windows go before the connection to the window system they live on.
  DestroyComponents();
  if (Initialized_) {
    backend::Shutdown(exitStatus);
    Initialized_ = false;
  }
}

void TApplication::Initialize() {
  if (Initialized_) {
    return;
  }
  backend::Initialize();
  Initialized_ = true;
  if (Title.IsEmpty()) {
    Title = backend::ProgramName();
  }
  backend::SetApplicationIcon("MAINICON");
  TakeMemoryReserve();
}

void TApplication::TakeMemoryReserve() {
  MemoryReserve_.Take();
  if (!MemoryReserve_.HoldsHalf()) {
    throw std::bad_alloc();
  }
}

TPressBudget TApplication::BeginPress() {
  TakeMemoryReserve();
  return TPressBudget(PressMemory());
}

TPressMemory TApplication::PressMemory() const noexcept {
  const std::size_t headroom = backend::MemoryHeadroom();
  const backend::MemoryNeeds needs = backend::PressMemoryNeeds();
  if (headroom < needs.Floor) {
    return TPressMemory::BelowFloor;
  }
  return headroom < needs.Budget ? TPressMemory::Short : TPressMemory::Enough;
}

bool TApplication::HoldsMemoryReserve() const noexcept {
  return MemoryReserve_.HoldsHalf();
}

void TApplication::AdoptForm(TForm& form, const TPublishedTable& published) {
  form.ReadDescription(published);
  form.CreateHandle();
}

TForm* TApplication::MainForm() const noexcept {
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* form = dynamic_cast<TForm*>(Components(i))) {
      return form;
    }
  }
  return nullptr;
}

void TApplication::Run() {
  TForm* mainForm = MainForm();
  if (!mainForm) {
    return;
  }
  mainForm->Show();
  backend::RunLoop();
}

void TApplication::Terminate() {
  backend::QuitLoop();
}

void TApplication::HandleException(TObject* Sender) noexcept {
  try {
    try {
      throw;
    } catch (Exception& E) {
      Report(Sender, E);
    } catch (const std::bad_alloc&) {
      MemoryReserve_.Release();
      EOutOfMemory E;
      Report(Sender, E);
      // Taken again by the next press, or that press is refused while it cannot be.
      MemoryReserve_.Take();
    } catch (const std::exception& e) {
      Exception E(e.what());
      Report(Sender, E);
    } catch (...) {
      Exception E("Unknown error");
      Report(Sender, E);
    }
  } catch (...) {
    // The handler itself failed (no memory left for a message box, say): say it the plain way.
    backend::ShowError(Title, "An error occurred and could not be shown");
  }
}

void TApplication::Report(TObject* Sender, Exception& E) {
  if (OnException) {
    OnException(Sender, &E);
  } else {
    ShowException(&E);
  }
}

void TApplication::ShowException(const Exception* E) noexcept {
  backend::ShowError(Title, E->Message);
}

} // namespace vcl
