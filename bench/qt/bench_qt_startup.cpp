// Start-up of the program against a plain Qt program with the same widgets (plain_qt.cpp): the
// time from starting the process to its window being mapped on the X server, and the resident
// memory once it is up; and the program again with a line of a megabyte stored in its status
// box. They run in turns, in rotating order, on one X display (tools/run-benchmarks gives it a
// private one when there is none); medians and ratios at the end. Targets: ratios at or below
// 1.1, and the stored line adding at most a second.
// Usage: bench_qt_startup [--runs=N]   (other arguments are ignored)

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
  double StartupMs;
  double ResidentMiB;
};

double ResidentMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::stod(line.substr(6)) / 1024.0; // the line gives kB
    }
  }
  throw std::runtime_error("no resident size for process " + std::to_string(pid));
}

bool IsMainWindow(Display* display, Window window) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || !name) {
    return false;
  }
  const bool found = std::strcmp(name, "Form1") == 0;
  XFree(name);
  return found;
}

// Starts the program and waits for the X server to map its main window.
Sample RunOnce(Display* display, const char* program) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) {
    throw std::runtime_error(std::string("cannot start ") + program);
  }
  posix_spawn_file_actions_destroy(&actions);

  const Clock::time_point deadline = start + std::chrono::seconds(20);
  std::optional<Clock::time_point> mapped;
  while (!mapped) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && IsMainWindow(display, event.xmap.window)) {
        mapped = Clock::now();
      }
    }
    if (mapped) {
      break;
    }
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      throw std::runtime_error(std::string(program) + " showed no window within 20 s");
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(ConnectionNumber(display), &readable);
    timeval wait{0, 10000};
    select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
  }
  // Memory once the window has been painted and the program sits idle.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const double resident = ResidentMiB(pid);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return {std::chrono::duration<double, std::milli>(*mapped - start).count(), resident};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv) {
  int runs = 15;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--runs=", 7) == 0) {
      runs = std::max(1, std::atoi(argv[i] + 7));
    }
  }
  try {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
      throw std::runtime_error("cannot open the X display (tools/run-benchmarks runs this under "
                               "tools/with-display)");
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // The third is the program with a line of a megabyte stored in its status box.
    constexpr int count = 3;
    const char* programs[count] = {XLIST_PROGRAM, PLAIN_PROGRAM, LONG_WORD_PROGRAM};
    const char* names[count] = {"xlist", "plain Qt program", "xlist, 1 MB stored line"};
    std::vector<Sample> samples[count];
    for (const char* program : programs) {
      RunOnce(display, program); // warms the file cache for each, not counted
    }
    for (int round = 0; round < runs; ++round) {
      for (int turn = 0; turn < count; ++turn) {
        const int which = (round + turn) % count; // rotate which goes first
        samples[which].push_back(RunOnce(display, programs[which]));
      }
    }
    XCloseDisplay(display);

    double startup[count];
    double resident[count];
    for (int which = 0; which < count; ++which) {
      std::vector<double> times;
      std::vector<double> sizes;
      for (const Sample& sample : samples[which]) {
        times.push_back(sample.StartupMs);
        sizes.push_back(sample.ResidentMiB);
      }
      startup[which] = Median(times);
      resident[which] = Median(sizes);
    }
    std::printf(
        "Start-up to the window mapped on Xvfb and resident memory after start, medians of %d "
        "alternating runs each\n\n",
        runs);
    std::printf("%-24s %14s %16s\n", "", "start-up (ms)", "resident (MiB)");
    for (int which = 0; which < count; ++which) {
      std::printf("%-24s %14.1f %16.1f\n", names[which], startup[which], resident[which]);
    }
    std::printf("%-24s %14.2f %16.2f   (target <= 1.10)\n", "ratio xlist / plain",
                startup[0] / startup[1], resident[0] / resident[1]);
    std::printf("%-24s %14.1f %16s   (target <= 1000 ms)\n", "1 MB stored line adds",
                startup[2] - startup[0], "");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_qt_startup: %s\n", e.what());
    return 1;
  }
  return 0;
}
