#pragma once

// A real limit on the memory of this process, the one Linux checks at every mapping: the soft
// limit on its address space, lowered to what it holds now and some headroom more, and lifted
// again when the object goes. For the tests that run the real window short of memory.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace xlist_test {

// The size of this process's address space now, in bytes, as the system counts it; 0 when
// it does not say.
inline rlim_t AddressSpaceSize() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmSize:") {
      rlim_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
    status.ignore(1024, '\n');
  }
  return 0;
}

class AddressSpaceLimit {
public:
  explicit AddressSpaceLimit(rlim_t headroom) {
    getrlimit(RLIMIT_AS, &Saved_);
    const rlim_t size = AddressSpaceSize();
    if (size == 0) {
      Failure_ = "/proc/self/status tells no VmSize";
      return;
    }
    const rlimit lowered{size + headroom, Saved_.rlim_max};
    if (setrlimit(RLIMIT_AS, &lowered) != 0) {
      Failure_ = std::string("setrlimit(RLIMIT_AS): ") + std::strerror(errno);
    }
  }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &Saved_); }

  // Why the limit could not be set; empty when it was.
  const std::string& Failure() const noexcept { return Failure_; }

private:
  rlimit Saved_{};
  std::string Failure_;
};

} // namespace xlist_test
