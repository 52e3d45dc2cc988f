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

// The free part of the region at `at` in whole blocks of the allocation granularity (what a
// new allocation can take), and where the next region starts.
struct FreeRegion {
  std::uint64_t Free;
  std::uintptr_t Next;
};
FreeRegion QueryRegion(std::uintptr_t at, std::uintptr_t granularity) noexcept {
  MEMORY_BASIC_INFORMATION region{};
  if (VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof region) != sizeof region) {
    return {0, 0};
  }
  const auto base = reinterpret_cast<std::uintptr_t>(region.BaseAddress);
  const std::uintptr_t top = base + region.RegionSize;
  const std::uintptr_t start = (base + granularity - 1) / granularity * granularity;
  const std::uint64_t free =
      region.State == MEM_FREE && top > start ? (top - start) / granularity * granularity : 0;
  return {free, top};
}

// The least a heap of the system takes of the address space when it grows: Wine's halves its
// step while no region holds it, down to 4 MiB and no further (Windows goes lower). A free
// region smaller than this is of no use to the rich edit control, whose every line is an
// allocation from the process heap and which writes through the null pointer a failed one
// gives: a heap that cannot grow ends the program there, however much address space is free
// in pieces.
constexpr std::uint64_t HeapGrowth = 4u << 20;

// The process's free address space in regions a heap can grow into, counted up to `enough`.
// The region where the last count found room is asked first: in a process with room it still
// has it, and one question answers. Otherwise the regions are walked from the bottom, which is
// slow (Wine answers each question in some microseconds) but happens only when room is scarce.
std::uint64_t FreeAddressSpace(std::uint64_t enough) noexcept {
  static std::uintptr_t roomyRegion = 0;
  static const SYSTEM_INFO system = [] {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info;
  }();
  const std::uintptr_t granularity = system.dwAllocationGranularity;
  if (roomyRegion != 0) {
    if (const FreeRegion hint = QueryRegion(roomyRegion, granularity); hint.Free >= enough) {
      return hint.Free;
    }
  }
  const auto end = reinterpret_cast<std::uintptr_t>(system.lpMaximumApplicationAddress);
  std::uintptr_t at = reinterpret_cast<std::uintptr_t>(system.lpMinimumApplicationAddress);
  std::uint64_t free = 0;
  roomyRegion = 0;
  while (at < end && free < enough) {
    const FreeRegion region = QueryRegion(at, granularity);
    if (region.Next <= at) {
      break;
    }
    if (region.Free >= enough) {
      roomyRegion = at;
    }
    if (region.Free >= HeapGrowth) {
      free += region.Free;
    }
    at = region.Next;
  }
  return free;
}

} // namespace

// The job's limits and the commit the system can still give. (The system's figure for the
// address space left is the walk's: Wine does not keep it.) Asking costs a press more than
// the rest together, so the answer is kept for a moment: a limit set from outside counts
// from the next press after it.
std::uint64_t SystemHeadroom() noexcept {
  constexpr ULONGLONG KeptMs = 100;
  static ULONGLONG askedAt = 0;
  static std::uint64_t left = 0;
  const ULONGLONG now = GetTickCount64();
  if (askedAt == 0 || now - askedAt >= KeptMs) {
    askedAt = now;
    left = JobHeadroom();
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status)) {
      left = std::min(left, status.ullAvailPageFile);
    }
  }
  return left;
}

std::size_t MemoryHeadroom() noexcept {
  // Counted exactly where it matters, far below this.
  constexpr std::uint64_t Enough = 256u << 20;
  const std::uint64_t left = std::min(SystemHeadroom(), FreeAddressSpace(Enough));
  return static_cast<std::size_t>(std::min<std::uint64_t>(left, NoLimit));
}

// Floor: one growth of the heap the box's lines live in. Budget: a second one besides, for the
// error box and what its toolkit allocates beyond the memory reserve.
MemoryNeeds PressMemoryNeeds() noexcept {
  return {.Floor = HeapGrowth, .Budget = 2 * HeapGrowth};
}

} // namespace vcl::backend
