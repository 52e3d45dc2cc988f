// The memory reserve the error box is shown from: held once taken, handed back while an
// out-of-memory error is shown, and taken again after it.

#include "vcl/application.h"
#include "vcl/memory_reserve.h"

#include <gtest/gtest.h>
#include <new>

namespace {

TEST(MemoryReserveTest, HoldsHalfOnlyWhileTakenAndIsTakenAgainAfterItWasHandedBack) {
  vcl::TMemoryReserve reserve(1 << 20);
  EXPECT_FALSE(reserve.HoldsHalf()) << "nothing is set aside before it is taken";
  reserve.Take();
  EXPECT_TRUE(reserve.HoldsHalf());
  reserve.Release();
  EXPECT_FALSE(reserve.HoldsHalf());
  reserve.Take();
  EXPECT_TRUE(reserve.HoldsHalf());
}

TEST(MemoryReserveTest, TheApplicationHandsItBackWhileOutOfMemoryIsShownAndTakesItAgain) {
  { const vcl::TPressBudget press = vcl::Application->BeginPress(); }
  ASSERT_TRUE(vcl::Application->HoldsMemoryReserve());
  bool heldWhileShown = true;
  std::string shown;
  vcl::Application->OnException = [&](vcl::TObject*, vcl::Exception* E) {
    heldWhileShown = vcl::Application->HoldsMemoryReserve();
    shown = E->Message.Utf8();
  };
  try {
    throw std::bad_alloc();
  } catch (...) {
    vcl::Application->HandleException(nullptr);
  }
  vcl::Application->OnException = nullptr;
  EXPECT_EQ(shown, "Out of memory");
  EXPECT_FALSE(heldWhileShown) << "the box is shown from the reserve";
  EXPECT_TRUE(vcl::Application->HoldsMemoryReserve()) << "taken again once the box is closed";
}

} // namespace
