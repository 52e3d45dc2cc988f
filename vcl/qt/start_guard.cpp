#include "start_guard.h"

#include "deadline.h"
#include "vcl/backend.h"
#include "vcl/exception.h"

#include <chrono>
#include <limits>
#include <string>

namespace vcl::qt {

namespace {

// Address space a start takes beyond what the program has when the toolkit starts (the
// toolkit's plugins, its threads, the window): measured with `ulimit -v`, the window came with
// 31 MiB left here and the start hung with 25 MiB. The first press's budget on top.
constexpr std::size_t StartNeed = 40u << 20;
// How long the toolkit may take to bring the window's event loop up under a limit.
constexpr auto StartTimeout = std::chrono::seconds(6);

TDeadline StartDeadline;

std::string MiB(std::size_t bytes) {
  return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MiB";
}

} // namespace

void BeginGuardedStart() {
  const std::size_t headroom = backend::MemoryHeadroom();
  if (headroom == std::numeric_limits<std::size_t>::max()) {
    return; // no limit: nothing to run short of
  }
  if (headroom < StartNeed) {
    throw EPlatformError("Not enough memory to start: " + MiB(headroom) +
                         " left under the limits the program runs under, " + MiB(StartNeed) +
                         " needed. Raise the limit (ulimit -v) or free memory.");
  }
  if (!StartDeadline.Arm(StartTimeout, 1,
                         "the window did not come up in time: too little memory to start under "
                         "the limits the program runs under. Raise the limit (ulimit -v).")) {
    throw EPlatformError("Not enough memory to start: no thread can be created under the "
                         "limits the program runs under. Raise the limit (ulimit -v).");
  }
}

void EndGuardedStart() noexcept {
  StartDeadline.Disarm();
}

} // namespace vcl::qt
