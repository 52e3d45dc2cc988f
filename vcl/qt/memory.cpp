// The memory left to the process under the limits Linux can set on it: the address-space and
// data limits (setrlimit, prlimit, ulimit -v / -d) and a cgroup v2's memory.max. Read with
// plain system calls into buffers on the stack: it is asked when memory is short.

#include "vcl/backend.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fcntl.h>
#include <limits>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>

namespace vcl::backend {

namespace {

constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();

// The first bytes of a small file (of /proc or /sys), or an empty view when it cannot be read.
std::string_view ReadSmallFile(const char* path, char* buffer, std::size_t size) noexcept {
  const int file = ::open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    return {};
  }
  const ssize_t got = ::read(file, buffer, size);
  ::close(file);
  return got > 0 ? std::string_view(buffer, static_cast<std::size_t>(got)) : std::string_view();
}

// The number that starts text (after any spaces), or nothing.
bool ParseNumber(std::string_view& text, std::uint64_t& value) noexcept {
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) {
    return false;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

std::size_t Left(std::uint64_t limit, std::uint64_t used) noexcept {
  if (used >= limit) {
    return 0;
  }
  return static_cast<std::size_t>(std::min<std::uint64_t>(limit - used, NoLimit));
}

// The address-space and data limits against the sizes the kernel checks them on.
std::size_t ResourceLimitHeadroom() noexcept {
  rlimit addressSpace{};
  rlimit data{};
  getrlimit(RLIMIT_AS, &addressSpace);
  getrlimit(RLIMIT_DATA, &data);
  if (addressSpace.rlim_cur == RLIM_INFINITY && data.rlim_cur == RLIM_INFINITY) {
    return NoLimit;
  }
  // statm: total size, resident, shared, text, 0, data and stack, 0; in pages.
  char buffer[256];
  std::string_view statm = ReadSmallFile("/proc/self/statm", buffer, sizeof buffer);
  std::uint64_t fields[6] = {};
  for (std::uint64_t& field : fields) {
    if (!ParseNumber(statm, field)) {
      return 0; // a limit is set and the sizes cannot be read: count on nothing
    }
  }
  const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  std::size_t left = NoLimit;
  if (addressSpace.rlim_cur != RLIM_INFINITY) {
    left = std::min(left, Left(addressSpace.rlim_cur, fields[0] * page));
  }
  if (data.rlim_cur != RLIM_INFINITY) {
    left = std::min(left, Left(data.rlim_cur, fields[5] * page));
  }
  return left;
}

// The process's cgroup v2 folder under /sys/fs/cgroup, from /proc/self/cgroup's "0::" line;
// read once, as a program does not move between groups by itself. Empty when there is none.
const char* CgroupFolder() noexcept {
  static char folder[512] = {};
  static bool read = false;
  if (!read) {
    read = true;
    char buffer[1024];
    std::string_view text = ReadSmallFile("/proc/self/cgroup", buffer, sizeof buffer);
    constexpr std::string_view prefix = "/sys/fs/cgroup";
    const std::size_t start = text.find("0::");
    if (start != std::string_view::npos) {
      std::string_view path = text.substr(start + 3);
      path = path.substr(0, path.find('\n'));
      // The root group ("/") has no memory.max: nothing to read at each press.
      while (!path.empty() && path.back() == '/') {
        path.remove_suffix(1);
      }
      if (prefix.size() + path.size() < sizeof folder) {
        std::copy(prefix.begin(), prefix.end(), folder);
        std::copy(path.begin(), path.end(), folder + prefix.size());
      }
    }
  }
  return folder;
}

// memory.max against memory.current in the process's group and each group above it.
std::size_t CgroupHeadroom() noexcept {
  const std::string_view folder = CgroupFolder();
  std::size_t left = NoLimit;
  char path[600];
  std::size_t length = folder.size();
  while (length > std::string_view("/sys/fs/cgroup").size()) {
    const auto read = [&](std::string_view name, std::uint64_t& value) {
      std::copy(name.begin(), name.end(), std::copy_n(folder.begin(), length, path));
      path[length + name.size()] = '\0';
      char buffer[64];
      std::string_view text = ReadSmallFile(path, buffer, sizeof buffer);
      return ParseNumber(text, value); // "max" is no number: no limit here
    };
    std::uint64_t max = 0;
    std::uint64_t current = 0;
    if (read("/memory.max", max) && read("/memory.current", current)) {
      left = std::min(left, Left(max, current));
    }
    length = folder.substr(0, length).rfind('/');
  }
  return left;
}

} // namespace

std::size_t MemoryHeadroom() noexcept {
  return std::min(ResourceLimitHeadroom(), CgroupHeadroom());
}

// Measured on the program under prlimit: the first error box takes 1.7 MiB of fresh address
// space (the reserve's 4 MiB covers it), an append and its repaint take the heap's growth step
// (from 132 KiB) and the text layout's, which grows with the box; 8 MiB keeps it clear up to
// some 10^5 lines.
MemoryNeeds PressMemoryNeeds() noexcept {
  return {.Floor = 1 << 20, .Budget = 8 << 20};
}

} // namespace vcl::backend
