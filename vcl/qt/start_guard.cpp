#include "start_guard.h"

#include "deadline.h"
#include "memory_limit.h"
#include "vcl/exception.h"

#include <QtCore/QString>
#include <algorithm>
#include <atomic>
#include <cerrno> // program_invocation_short_name
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace vcl::qt {

namespace {

// Address space a start takes beyond what the program has when the toolkit starts (the
// toolkit's plugins, its threads, the window): measured with `ulimit -v`, the window came with
// 31 MiB left here and the start hung with 25 MiB. The first press's budget on top.
constexpr std::size_t StartNeed = 40u << 20;
// How long a start may go on once a thread it needs could not be created: the rest of a start
// takes well under a second, and a thread that was never made never answers.
constexpr auto StuckLimit = std::chrono::seconds(3);

QtMessageHandler Previous = nullptr;
std::atomic<bool> ThreadFailed{false};
TDeadline Deadline;

std::string MiB(std::size_t bytes) {
  return std::to_string(bytes >> 20) + " MiB";
}

// "Raise the limit (ulimit -v)", "Raise the cgroup's memory.max".
std::string Raise(std::string_view limit) {
  return limit.starts_with("ulimit") ? "Raise the limit (" + std::string(limit) + ")"
                                     : "Raise " + std::string(limit);
}

// The toolkit says so when it could not create a thread; what waits for that thread waits
// forever.
void Watch(QtMsgType type, const QMessageLogContext& context, const QString& text) noexcept {
  if (text.startsWith(u"QThread::start: Thread creation error") && !ThreadFailed.exchange(true)) {
    try {
      const TMemoryLimit limit = TightestMemoryLimit();
      const std::string under = limit.Name.empty() ? "" : " under " + std::string(limit.Name);
      const std::string message =
          "cannot open the window: the toolkit's start waited for a thread it could not create" +
          under + " " + text.mid(std::max(text.indexOf(u'('), qsizetype{0})).toStdString() + ". " +
          (limit.Name.empty() ? std::string("Free memory")
                              : Raise(limit.Name) + " or free memory") +
          ".";
      if (!Deadline.Arm(StuckLimit, 1, message)) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
        std::fflush(nullptr);
        _exit(1);
      }
    } catch (...) {
      std::fprintf(stderr, "%s: cannot open the window: the toolkit could not create a thread\n",
                   program_invocation_short_name);
      std::fflush(nullptr);
      _exit(1);
    }
  }
  if (Previous) {
    Previous(type, context, text);
  }
}

} // namespace

void PrepareLimitedStart() {
  const TMemoryLimit limit = TightestMemoryLimit();
  if (limit.Name.empty()) {
    return;
  }
  if (limit.Headroom < StartNeed) {
    throw EPlatformError("Not enough memory to start: " + MiB(limit.Headroom) + " left under " +
                         std::string(limit.Name) + ", " + MiB(StartNeed) + " needed. " +
                         Raise(limit.Name) + " or free memory.");
  }
}

TWatchedStart::TWatchedStart() noexcept {
  ThreadFailed = false;
  Previous = qInstallMessageHandler(Watch);
}

TWatchedStart::~TWatchedStart() {
  qInstallMessageHandler(Previous);
  Deadline.Disarm();
}

} // namespace vcl::qt
