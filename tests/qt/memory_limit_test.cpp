// The cgroup limits the budget reads, from fixture trees laid out as the kernel mounts them:
// v2's memory.max against memory.current, v1's memory.limit_in_bytes against
// memory.usage_in_bytes, in the process's group and each group above it.

#include "vcl/qt/memory_limit.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using vcl::qt::CgroupLimit;

constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();
constexpr std::string_view V2Name = "the cgroup's memory.max";
constexpr std::string_view V1Name = "the cgroup's memory.limit_in_bytes";

class CgroupTree : public testing::Test {
protected:
  void SetUp() override {
    Root_ = fs::temp_directory_path() / ("memory_limit_test." + std::to_string(getpid()));
    fs::create_directories(Root_);
  }
  void TearDown() override { fs::remove_all(Root_); }

  // Writes text to the file at path below the tree's root.
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((Root_ / path).parent_path());
    std::ofstream(Root_ / path) << text << '\n';
  }
  vcl::qt::TMemoryLimit Limit(std::string_view selfCgroup) const {
    return CgroupLimit(Root_.string(), selfCgroup);
  }

private:
  fs::path Root_;
};

TEST_F(CgroupTree, V2ReadsTheTightestGroupOnThePathUp) {
  Write("user/app/memory.max", "300000000");
  Write("user/app/memory.current", "100000000");
  Write("user/memory.max", "250000000");
  Write("user/memory.current", "200000000");
  const auto limit = Limit("0::/user/app\n");
  EXPECT_EQ(limit.Headroom, 50000000u);
  EXPECT_EQ(limit.Name, V2Name);
}

TEST_F(CgroupTree, V1ReadsTheMemoryControllersHierarchy) {
  Write("memory/box/job/memory.limit_in_bytes", "200000000");
  Write("memory/box/job/memory.usage_in_bytes", "120000000");
  // v1's "no limit" is a page count near 2^63, not a word.
  Write("memory/box/memory.limit_in_bytes", "9223372036854771712");
  Write("memory/box/memory.usage_in_bytes", "120000000");
  const auto limit = Limit("5:cpu,cpuacct:/other\n4:memory:/box/job\n0::/\n");
  EXPECT_EQ(limit.Headroom, 80000000u);
  EXPECT_EQ(limit.Name, V1Name);
}

TEST_F(CgroupTree, BothVersionsTheTighterOneAndAUsageOverTheLimitLeavesNothing) {
  Write("memory/job/memory.limit_in_bytes", "100");
  Write("memory/job/memory.usage_in_bytes", "150");
  Write("job/memory.max", "1000000");
  Write("job/memory.current", "10");
  const auto limit = Limit("3:memory,hugetlb:/job\n0::/job\n");
  EXPECT_EQ(limit.Headroom, 0u);
  EXPECT_EQ(limit.Name, V1Name);
}

// "max", a missing file, the root group (which has no limit of its own) and a line of another
// controller are no limit.
TEST_F(CgroupTree, NoLimitWhereNoneIsWritten) {
  Write("open/memory.max", "max");
  Write("open/memory.current", "10");
  Write("memory/memory.limit_in_bytes", "100");
  Write("memory/memory.usage_in_bytes", "10");
  Write("cpu/job/memory.limit_in_bytes", "100");
  Write("cpu/job/memory.usage_in_bytes", "10");
  for (const std::string_view selfCgroup :
       {"0::/open\n", "0::/absent\n", "4:memory:/\n", "2:cpu:/job\n", "", "garbage"}) {
    const auto limit = Limit(selfCgroup);
    EXPECT_EQ(limit.Headroom, NoLimit) << selfCgroup;
    EXPECT_TRUE(limit.Name.empty()) << selfCgroup;
  }
}

} // namespace
