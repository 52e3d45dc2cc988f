// The memory budget on the class library's operator new: a short press refuses the program's
// own allocations and nothing else, and ends with its scope.

#include "vcl/library_work.h"
#include "vcl/memory_budget.h"
#include "vcl/unicode_string.h"

#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <thread>

namespace {

std::unique_ptr<int> Allocate() {
  return std::make_unique<int>(1);
}

TEST(MemoryBudgetTest, AShortPressRefusesTheProgramsOwnAllocationsUntilItEnds) {
  {
    const vcl::TPressBudget budget(true);
    EXPECT_THROW(Allocate(), std::bad_alloc);
    EXPECT_THROW(static_cast<void>(new int[4]), std::bad_alloc);
    EXPECT_EQ(new (std::nothrow) int, nullptr);
    EXPECT_THROW(Allocate(), std::bad_alloc) << "every allocation, not only the first";
  }
  EXPECT_NO_THROW(Allocate());
}

TEST(MemoryBudgetTest, APressWithRoomRefusesNothing) {
  const vcl::TPressBudget budget(false);
  EXPECT_NO_THROW(Allocate());
}

TEST(MemoryBudgetTest, TheLibrarysWorkAndItsStringsGoThroughAShortPress) {
  // Longer than any string keeps inside itself, so each string below allocates.
  const char* line = "There are now 123456 items";
  const std::string twice = std::string(line) + line;
  const vcl::TPressBudget budget(true);
  {
    const vcl::TLibraryWork work;
    EXPECT_NO_THROW(Allocate());
  }
  vcl::String text;
  EXPECT_NO_THROW(text = vcl::String(line));
  EXPECT_NO_THROW(text += vcl::String(std::string_view(line)));
  EXPECT_EQ(text.Utf8(), twice);
  EXPECT_THROW(Allocate(), std::bad_alloc) << "the scope ended with the library's work";
}

TEST(MemoryBudgetTest, OtherThreadsAreNotRefusedDuringAShortPress) {
  const vcl::TPressBudget budget(true);
  bool refused = true;
  const vcl::TLibraryWork work; // std::thread allocates its state in this thread
  std::thread([&] {
    try {
      delete new int(1);
      refused = false;
    } catch (const std::bad_alloc&) {
    }
  }).join();
  EXPECT_FALSE(refused);
}

bool RefuseLarge(std::size_t size) noexcept {
  return size >= 1000;
}

TEST(MemoryBudgetTest, TheTestHookIsAskedForEveryAllocation) {
  vcl::SetAllocationHook(&RefuseLarge);
  EXPECT_THROW(static_cast<void>(std::make_unique<char[]>(1000)), std::bad_alloc);
  EXPECT_NO_THROW(Allocate());
  {
    const vcl::TLibraryWork work; // the hook is a test's, above the budget's exemptions
    EXPECT_THROW(static_cast<void>(std::make_unique<char[]>(1000)), std::bad_alloc);
  }
  vcl::SetAllocationHook(nullptr);
  EXPECT_NO_THROW(static_cast<void>(std::make_unique<char[]>(1000)));
}

} // namespace
