// The memory left to the process under the limits Linux can set on it (memory_limit.h). Read
// with plain system calls into buffers on the stack: it is asked when memory is short.

#include "memory_limit.h"
#include "vcl/backend.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fcntl.h>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace vcl::qt {

namespace {

constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();
// A cgroup limit this high is none: v1 writes "no limit" as the largest page count it keeps
// (2^63 bytes less a page), v2 as "max".
constexpr std::uint64_t NoCgroupLimitFrom = std::uint64_t{1} << 62;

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

void Tighten(TMemoryLimit& tightest, const TMemoryLimit& other) noexcept {
  if (other.Headroom < tightest.Headroom) {
    tightest = other;
  }
}

// The address-space and data limits against the sizes the kernel checks them on.
TMemoryLimit ResourceLimit() noexcept {
  rlimit addressSpace{};
  rlimit data{};
  getrlimit(RLIMIT_AS, &addressSpace);
  getrlimit(RLIMIT_DATA, &data);
  if (addressSpace.rlim_cur == RLIM_INFINITY && data.rlim_cur == RLIM_INFINITY) {
    return {NoLimit, {}};
  }
  const std::string_view addressSpaceName = "ulimit -v";
  const std::string_view dataName = "ulimit -d";
  // statm: total size, resident, shared, text, 0, data and stack, 0; in pages.
  char buffer[256];
  std::string_view statm = ReadSmallFile("/proc/self/statm", buffer, sizeof buffer);
  std::uint64_t fields[6] = {};
  for (std::uint64_t& field : fields) {
    if (!ParseNumber(statm, field)) {
      // A limit is set and the sizes cannot be read: count on nothing.
      return {0, addressSpace.rlim_cur != RLIM_INFINITY ? addressSpaceName : dataName};
    }
  }
  const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  TMemoryLimit tightest{NoLimit, {}};
  if (addressSpace.rlim_cur != RLIM_INFINITY) {
    Tighten(tightest, {Left(addressSpace.rlim_cur, fields[0] * page), addressSpaceName});
  }
  if (data.rlim_cur != RLIM_INFINITY) {
    Tighten(tightest, {Left(data.rlim_cur, fields[5] * page), dataName});
  }
  return tightest;
}

// The files a cgroup version keeps its memory limit and usage in.
struct CgroupFiles {
  std::string_view Limit;
  std::string_view Usage;
  std::string_view Name;
};
constexpr CgroupFiles V2Files{"/memory.max", "/memory.current", "the cgroup's memory.max"};
constexpr CgroupFiles V1Files{"/memory.limit_in_bytes", "/memory.usage_in_bytes",
                              "the cgroup's memory.limit_in_bytes"};

// A group's folder: its hierarchy's mount point, then the group's path below it.
struct GroupFolder {
  char Path[512] = {};
  std::size_t MountLength = 0;
  std::size_t Length = 0; // 0: the process is in no group of this hierarchy
};

void SetFolder(GroupFolder& folder, std::string_view root, std::string_view hierarchy,
               std::string_view group) noexcept {
  // The root group has no limit of its own to read at each press.
  while (!group.empty() && group.back() == '/') {
    group.remove_suffix(1);
  }
  if (root.size() + hierarchy.size() + group.size() >= sizeof folder.Path) {
    return;
  }
  char* end = std::copy(root.begin(), root.end(), folder.Path);
  end = std::copy(hierarchy.begin(), hierarchy.end(), end);
  folder.MountLength = static_cast<std::size_t>(end - folder.Path);
  end = std::copy(group.begin(), group.end(), end);
  folder.Length = static_cast<std::size_t>(end - folder.Path);
}

bool HasController(std::string_view controllers, std::string_view name) noexcept {
  while (!controllers.empty()) {
    const std::size_t comma = std::min(controllers.find(','), controllers.size());
    if (controllers.substr(0, comma) == name) {
      return true;
    }
    controllers.remove_prefix(std::min(comma + 1, controllers.size()));
  }
  return false;
}

// The process's groups from /proc/self/cgroup's lines, "ID:CONTROLLERS:PATH": v2's is "0::PATH",
// v1's memory controller's lists "memory" among its controllers.
void FindGroups(std::string_view root, std::string_view text, GroupFolder& v2,
                GroupFolder& v1) noexcept {
  while (!text.empty()) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos) {
      continue;
    }
    const std::string_view controllers = line.substr(first + 1, second - first - 1);
    const std::string_view group = line.substr(second + 1);
    if (line.substr(0, first) == "0" && controllers.empty()) {
      SetFolder(v2, root, "", group);
    } else if (HasController(controllers, "memory")) {
      SetFolder(v1, root, "/memory", group);
    }
  }
}

// The limit against the usage in the group and each group above it.
TMemoryLimit GroupLimit(const GroupFolder& folder, const CgroupFiles& files) noexcept {
  TMemoryLimit tightest{NoLimit, {}};
  const std::string_view group(folder.Path, folder.Length);
  char path[sizeof folder.Path + 32];
  std::size_t length = folder.Length;
  while (length > folder.MountLength) {
    const auto read = [&](std::string_view name, std::uint64_t& value) {
      std::copy(name.begin(), name.end(), std::copy_n(group.begin(), length, path));
      path[length + name.size()] = '\0';
      char buffer[64];
      std::string_view text = ReadSmallFile(path, buffer, sizeof buffer);
      return ParseNumber(text, value); // "max" is no number: no limit here
    };
    std::uint64_t limit = 0;
    std::uint64_t usage = 0;
    if (read(files.Limit, limit) && limit < NoCgroupLimitFrom && read(files.Usage, usage)) {
      Tighten(tightest, {Left(limit, usage), files.Name});
    }
    length = group.substr(0, length).rfind('/');
  }
  return tightest;
}

TMemoryLimit Tightest(const GroupFolder& v2, const GroupFolder& v1) noexcept {
  TMemoryLimit tightest = GroupLimit(v2, V2Files);
  Tighten(tightest, GroupLimit(v1, V1Files));
  return tightest;
}

} // namespace

TMemoryLimit CgroupLimit(std::string_view root, std::string_view selfCgroup) noexcept {
  GroupFolder v2;
  GroupFolder v1;
  FindGroups(root, selfCgroup, v2, v1);
  return Tightest(v2, v1);
}

TMemoryLimit TightestMemoryLimit() noexcept {
  // The groups are found once: a program does not move between groups by itself.
  static GroupFolder v2;
  static GroupFolder v1;
  static bool found = false;
  if (!found) {
    found = true;
    char buffer[1024];
    FindGroups("/sys/fs/cgroup", ReadSmallFile("/proc/self/cgroup", buffer, sizeof buffer), v2, v1);
  }
  TMemoryLimit tightest = ResourceLimit();
  Tighten(tightest, Tightest(v2, v1));
  return tightest;
}

} // namespace vcl::qt

namespace vcl::backend {

std::size_t MemoryHeadroom() noexcept {
  return qt::TightestMemoryLimit().Headroom;
}

// Measured on the program under prlimit: the first error box takes 1.7 MiB of fresh address
// space (the reserve's 4 MiB covers it), an append and its repaint take the heap's growth step
// (from 132 KiB) and the text layout's, which grows with the box; 8 MiB keeps it clear up to
// some 10^5 lines.
MemoryNeeds PressMemoryNeeds() noexcept {
  return {.Floor = 1 << 20, .Budget = 8 << 20};
}

} // namespace vcl::backend
