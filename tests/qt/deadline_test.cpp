// The deadline that ends a toolkit stuck in its start or its teardown: missed, it ends the
// process with its message and status; disarmed in time, or armed anew, it leaves it alone.

#include "vcl/qt/deadline.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using vcl::qt::TDeadline;

TEST(DeadlineDeathTest, AMissedDeadlineEndsTheProcessWithItsStatusAndMessage) {
  EXPECT_EXIT(
      {
        TDeadline deadline;
        if (!deadline.Arm(50ms, 3, "the step did not end in time")) {
          std::_Exit(99);
        }
        std::this_thread::sleep_for(10s);
        std::_Exit(0);
      },
      testing::ExitedWithCode(3), "deadline_test: the step did not end in time");
}

// Were either watch left running, it would end this test program with status 3.
TEST(DeadlineTest, ADisarmedOrReplacedWatchLeavesTheProcessAlone) {
  {
    TDeadline deadline;
    ASSERT_TRUE(deadline.Arm(100ms, 3, "fired though it went out of scope"));
  }
  TDeadline deadline;
  ASSERT_TRUE(deadline.Arm(100ms, 3, "fired though armed anew"));
  ASSERT_TRUE(deadline.Arm(10s, 3, "fired though disarmed"));
  deadline.Disarm();
  std::this_thread::sleep_for(400ms);
}

} // namespace
