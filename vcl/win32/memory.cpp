// The memory left to the process under the limits Windows sets on it: the address space of a
// 32-bit process, the system's commit limit, and the limits of a job the process runs in.

#include "vcl/backend.h"
#include "windows_api.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <psapi.h>

namespace vcl::backend {

namespace {

constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();

std::uint64_t Left(std::uint64_t limit, std::uint64_t used) noexcept {
  return used >= limit ? 0 : limit - used;
}

// The process and job memory limits of the job the process is in, against what it uses.
std::uint64_t JobHeadroom() noexcept {
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION job{};
  if (!QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &job, sizeof job,
                                 nullptr)) {
    return NoLimit; // in no job
  }
  const DWORD flags = job.BasicLimitInformation.LimitFlags;
  std::uint64_t left = NoLimit;
  if (flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    const bool known = GetProcessMemoryInfo(GetCurrentProcess(),
                                            reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                            sizeof counters);
    left = std::min(left, known ? Left(job.ProcessMemoryLimit, counters.PrivateUsage) : 0);
  }
  if (flags & JOB_OBJECT_LIMIT_JOB_MEMORY) {
    // The job's use now is not told, only its peak: counted on, which errs on the safe side.
    left = std::min<std::uint64_t>(left, Left(job.JobMemoryLimit, job.PeakJobMemoryUsed));
  }
  return left;
}

// The process's free address space in whole blocks of the allocation granularity (what a new
// allocation can take), counted up to `enough`: the walk over the regions stops there, which
// in a process with room is after the first large free region.
std::uint64_t FreeAddressSpace(std::uint64_t enough) noexcept {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  const std::uintptr_t granularity = system.dwAllocationGranularity;
  const auto end = reinterpret_cast<std::uintptr_t>(system.lpMaximumApplicationAddress);
  auto at = reinterpret_cast<std::uintptr_t>(system.lpMinimumApplicationAddress);
  std::uint64_t free = 0;
  MEMORY_BASIC_INFORMATION region{};
  while (at < end && free < enough &&
         VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof region) == sizeof region) {
    const auto base = reinterpret_cast<std::uintptr_t>(region.BaseAddress);
    const std::uintptr_t top = base + region.RegionSize;
    const std::uintptr_t start = (base + granularity - 1) / granularity * granularity;
    if (region.State == MEM_FREE && top > start) {
      free += (top - start) / granularity * granularity;
    }
    at = top;
  }
  return free;
}

} // namespace

std::size_t MemoryHeadroom() noexcept {
  // Counted exactly where it matters, far below this.
  constexpr std::uint64_t Enough = 1u << 30;
  std::uint64_t left = std::min(JobHeadroom(), FreeAddressSpace(Enough));
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (GlobalMemoryStatusEx(&status)) {
    // The commit the system can still give. (Its figure for the address space left is the
    // walk's; Wine does not keep it.)
    left = std::min(left, status.ullAvailPageFile);
  }
  return static_cast<std::size_t>(std::min<std::uint64_t>(left, NoLimit));
}

MemoryNeeds PressMemoryNeeds() noexcept {
  return {.Floor = 256 << 10, .Budget = 4 << 20};
}

} // namespace vcl::backend
