// The memory budget on the class library's operator new: a short press refuses the program's
// own allocations and nothing else, and ends with its scope.

#include "vcl/library_work.h"
#include "vcl/memory_budget.h"
#include "vcl/unicode_string.h"

#include <gtest/gtest.h>
#include <new>
#include <system_error>
#include <thread>

namespace {

// The allocation functions called as functions: a new-expression whose block is not used may
// be left out by the optimizer.
void Allocate(std::size_t size = sizeof(int)) {
  ::operator delete(::operator new(size));
}

TEST(MemoryBudgetTest, AShortPressRefusesTheProgramsOwnAllocationsUntilItEnds) {
  {
    const vcl::TPressBudget budget(vcl::TPressMemory::Short);
    EXPECT_THROW(Allocate(), std::bad_alloc);
    EXPECT_THROW(::operator delete[](::operator new[](16)), std::bad_alloc);
    void* block = ::operator new(sizeof(int), std::nothrow);
    EXPECT_EQ(block, nullptr);
    ::operator delete(block);
    EXPECT_THROW(Allocate(), std::bad_alloc) << "every allocation, not only the first";
  }
  EXPECT_NO_THROW(Allocate());
}

TEST(MemoryBudgetTest, APressWithRoomRefusesNothingAndOneBelowTheFloorDoesNotRun) {
  {
    const vcl::TPressBudget budget(vcl::TPressMemory::Enough);
    EXPECT_NO_THROW(Allocate());
  }
  EXPECT_THROW(vcl::TPressBudget{vcl::TPressMemory::BelowFloor}, std::bad_alloc);
  EXPECT_NO_THROW(Allocate()) << "a press that did not run refuses nothing after it";
}

TEST(MemoryBudgetTest, TheLibrarysWorkAndItsStringsGoThroughAShortPress) {
  // Longer than any string keeps inside itself, so each string below allocates.
  const char* line = "There are now 123456 items";
  const std::string twice = std::string(line) + line;
  const vcl::TPressBudget budget(vcl::TPressMemory::Short);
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
  const vcl::TPressBudget budget(vcl::TPressMemory::Short);
  bool refused = true;
  const vcl::TLibraryWork work; // std::thread allocates its state in this thread
  try {
    std::thread([&] {
      try {
        Allocate();
        refused = false;
      } catch (const std::bad_alloc&) {
      }
    }).join();
  } catch (const std::system_error&) {
    GTEST_SKIP() << "this build has no threads"; // the page's
  }
  EXPECT_FALSE(refused);
}

bool RefuseLarge(std::size_t size) noexcept {
  return size >= 1000;
}

TEST(MemoryBudgetTest, TheTestHookIsAskedForEveryAllocation) {
  vcl::SetAllocationHook(&RefuseLarge);
  EXPECT_THROW(Allocate(1000), std::bad_alloc);
  EXPECT_NO_THROW(Allocate());
  {
    const vcl::TLibraryWork work; // the hook is a test's, above the budget's exemptions
    EXPECT_THROW(Allocate(1000), std::bad_alloc);
  }
  vcl::SetAllocationHook(nullptr);
  EXPECT_NO_THROW(Allocate(1000));
}

} // namespace
