#pragma once

// The memory limits Linux can set on the process, each by the name a user raises it by: the
// address-space and data limits (setrlimit, prlimit, ulimit -v / -d) and a cgroup's limit
// (v2's memory.max, v1's memory.limit_in_bytes). vcl/backend.h's MemoryHeadroom is the
// tightest one's headroom; a start refused for want of memory names it.

#include <cstddef>
#include <string_view>

namespace vcl::qt {

struct TMemoryLimit {
  // The bytes left below the limit; SIZE_MAX under none.
  std::size_t Headroom;
  // How the limit is raised ("ulimit -v", "ulimit -d", "the cgroup's memory.max", "the
  // cgroup's memory.limit_in_bytes"); empty under none.
  std::string_view Name;
};

// The tightest limit the process runs under, read afresh. Allocates nothing.
TMemoryLimit TightestMemoryLimit() noexcept;

// The tightest cgroup limit on the groups of selfCgroup (the text of /proc/self/cgroup) and
// the groups above them, both versions' hierarchies mounted under root (v2 at root itself,
// v1's memory controller at root/memory). Allocates nothing.
TMemoryLimit CgroupLimit(std::string_view root, std::string_view selfCgroup) noexcept;

} // namespace vcl::qt
