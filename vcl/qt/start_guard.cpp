#include "start_guard.h"

#include "vcl/backend.h"
#include "vcl/exception.h"

#include <cerrno> // program_invocation_short_name
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <limits>
#include <mutex>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace vcl::qt {

namespace {

// Address space a start takes beyond what the program has when the toolkit starts (the
// toolkit's plugins, its threads, the window): measured with `ulimit -v`, the window came with
// 31 MiB left here and the start hung with 25 MiB. The first press's budget on top.
constexpr std::size_t StartNeed = 40u << 20;
// How long the toolkit may take to bring the window's event loop up under a limit.
constexpr auto StartTimeout = std::chrono::seconds(6);

std::mutex Lock;
std::condition_variable Started;
bool Running = false;
bool Done = false;

void* Watch(void*) noexcept {
  std::unique_lock lock(Lock);
  if (!Started.wait_for(lock, StartTimeout, [] { return Done; })) {
    // The toolkit is stuck: ended without the exit handlers, which would wait on it or crash.
    std::fprintf(stderr,
                 "%s: the window did not come up in time: too little memory to start under the "
                 "limits the program runs under. Raise the limit (ulimit -v).\n",
                 program_invocation_short_name);
    std::fflush(stderr);
    _exit(1);
  }
  return nullptr;
}

// The watch on a thread of its own with a small stack, which a limit that starves the
// toolkit's threads still leaves room for.
bool StartWatch() noexcept {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) {
    return false;
  }
  pthread_t thread;
  const bool started = pthread_attr_setstacksize(&attributes, 256 << 10) == 0 &&
                       pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                       pthread_create(&thread, &attributes, Watch, nullptr) == 0;
  pthread_attr_destroy(&attributes);
  return started;
}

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
  if (!StartWatch()) {
    throw EPlatformError("Not enough memory to start: no thread can be created under the "
                         "limits the program runs under. Raise the limit (ulimit -v).");
  }
  Running = true;
}

void EndGuardedStart() noexcept {
  if (!Running) {
    return;
  }
  {
    const std::lock_guard lock(Lock);
    Done = true;
  }
  Started.notify_one();
  Running = false;
}

} // namespace vcl::qt
