#pragma once

// The toolkit can get stuck where the program cannot interrupt it: starting under a memory limit
// (a thread it needs could not be created) or tearing down its Wayland connection (a reader
// thread it waits for forever). A deadline watches such a step from a thread of its own and,
// unless disarmed in time, ends the process with a message on standard error and a given
// status, without the exit handlers, which would wait on the stuck toolkit too or crash in it.

#include <chrono>
#include <memory>
#include <string>

namespace vcl::qt {

class TDeadline {
public:
  TDeadline() = default;
  TDeadline(const TDeadline&) = delete;
  TDeadline& operator=(const TDeadline&) = delete;
  ~TDeadline() { Disarm(); }

  // Starts the watch: unless Disarm comes within limit, the process ends with message (after
  // the program's name) and status. False when the watch could not be started.
  bool Arm(std::chrono::milliseconds limit, int status, std::string message) noexcept;
  void Disarm() noexcept;

private:
  struct Watch;
  static void* Run(void* watch) noexcept;

  std::shared_ptr<Watch> Watch_;
};

} // namespace vcl::qt
