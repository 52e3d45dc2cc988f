// The end of the program on the page.

#include "program_end.h"

#include "message_loop.h"
#include "vcl/application.h"
#include "window_system.h"

#include <optional>

namespace vcl::web {

namespace {

std::optional<int> ReturnedStatus;
bool Ended = false;

} // namespace

void EndWhenDone(int status) noexcept {
  ReturnedStatus = status;
  EndIfDone();
}

void EndIfDone() noexcept {
  if (Ended || !ReturnedStatus || LoopRunning() || MessageBoxShown()) {
    return;
  }
  Ended = true;
  Application->Finalize(*ReturnedStatus);
  xlist_program_ended(*ReturnedStatus);
}

} // namespace vcl::web
