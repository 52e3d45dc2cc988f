#include "deadline.h"

#include <cerrno> // program_invocation_short_name
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace vcl::qt {

struct TDeadline::Watch {
  std::mutex Lock;
  std::condition_variable Disarmed;
  bool Done = false;
  std::chrono::milliseconds Limit{};
  int Status = 0;
  std::string Message;
};

void* TDeadline::Run(void* argument) noexcept {
  // The thread holds a reference of its own, so the watch outlives a deadline gone meanwhile.
  const std::unique_ptr<std::shared_ptr<Watch>> owned(
      static_cast<std::shared_ptr<Watch>*>(argument));
  Watch& watch = **owned;
  std::unique_lock lock(watch.Lock);
  if (!watch.Disarmed.wait_for(lock, watch.Limit, [&] { return watch.Done; })) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, watch.Message.c_str());
    std::fflush(nullptr);
    _exit(watch.Status);
  }
  return nullptr;
}

bool TDeadline::Arm(std::chrono::milliseconds limit, int status, std::string message) noexcept {
  Disarm();
  std::shared_ptr<Watch>* reference = nullptr;
  try {
    auto watch = std::make_shared<Watch>();
    watch->Limit = limit;
    watch->Status = status;
    watch->Message = std::move(message);
    reference = new std::shared_ptr<Watch>(watch);
    Watch_ = std::move(watch);
  } catch (...) {
    return false;
  }
  // A small stack, which a limit that starves the toolkit's threads still leaves room for.
  pthread_attr_t attributes;
  bool started = pthread_attr_init(&attributes) == 0;
  if (started) {
    pthread_t thread;
    started = pthread_attr_setstacksize(&attributes, 256 << 10) == 0 &&
              pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
              pthread_create(&thread, &attributes, Run, reference) == 0;
    pthread_attr_destroy(&attributes);
  }
  if (!started) {
    delete reference;
    Watch_.reset();
  }
  return started;
}

void TDeadline::Disarm() noexcept {
  if (!Watch_) {
    return;
  }
  {
    const std::lock_guard lock(Watch_->Lock);
    Watch_->Done = true;
  }
  Watch_->Disarmed.notify_one();
  Watch_.reset();
}

} // namespace vcl::qt
