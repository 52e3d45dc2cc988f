// The Windows program holding a large paste when its address space is filled in process, leaving
// less than the box's heap takes when it next grows: fast clicks on Add and Remove and a paste
// show "Out of memory" (or the paste's own refusal) and never end the program; the box holds
// all of the paste or none of it, and every status line in it is the ring's. With the address
// space given back, Add and Remove work.

#include "message_reader.h"
#include "shared/win32/main_window_fixture.h"
#include "shared/win32/native_window.h"
#include "vcl/backend.h"

#include <cstdio>
#include <string>
#include <vector>

namespace xlist_test {
namespace {

constexpr int PastedLines = 100'000;
constexpr int SecondPasteLines = 1000;
constexpr int ClicksInARun = 30;
constexpr int FastClicks = 10 * ClicksInARun;
constexpr int ItemsBefore = 5;

// The address space left free in one region, against what a press needs.
struct LeftRoom {
  const char* Name;
  std::size_t (*Bytes)(const vcl::backend::MemoryNeeds& needs);
};

const LeftRoom Rooms[] = {
    // Add refused, Remove has room: near the budget, as in low_memory_win32_test.cpp.
    {"BelowTheBudget",
     [](const vcl::backend::MemoryNeeds& n) { return n.Budget - (n.Budget - n.Floor) / 4; }},
    // Only pieces too small for the box's heap to grow into, however many of them: every press
    // refused.
    {"NoRoomForTheHeapToGrow", [](const vcl::backend::MemoryNeeds&) { return std::size_t{0}; }},
};

class FullBoxLowMemoryWin32Test : public MainWindowTest,
                                  public testing::WithParamInterface<LeftRoom> {
protected:
  void PasteLines(int count, const char* format) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      char line[32];
      std::snprintf(line, sizeof line, format, i);
      text += line;
    }
    PutOnClipboard(Window, text);
  }

  // Clicks queued as fast as a hand gives them, in runs of Remove ended by one on Add: while
  // Remove has room each of its lines goes into the box, and a refused Add shows a box, which
  // takes the clicks that come while it is up as a modal box does.
  void ClickFast(int count) {
    RECT client;
    GetClientRect(Add, &client);
    const POINT middle{client.right / 2, client.bottom / 2};
    for (int i = 1; i <= count; ++i) {
      const bool add = i % ClicksInARun == 0;
      QueueMouseClick(add ? Add : Remove, middle);
      if (add) {
        Settle();
      }
    }
    Settle();
  }
};

// Each status line of the box after the pasted ones follows from the one before it (Add counts
// up by one, Remove down, never below none) and the last is the ring's count.
::testing::AssertionResult StatusLinesAreTheRings(const std::vector<std::string>& lines,
                                                  int ringCount) {
  int count = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    char added[48];
    char removed[48];
    std::snprintf(added, sizeof added, "There are %d items", count + 1);
    std::snprintf(removed, sizeof removed, "There are now %d items", count > 0 ? count - 1 : 0);
    if (lines[i] == added) {
      ++count;
    } else if (lines[i] == removed) {
      count = count > 0 ? count - 1 : 0;
    } else {
      return ::testing::AssertionFailure() << "line " << i << " is \"" << lines[i] << "\"";
    }
  }
  if (count != ringCount) {
    return ::testing::AssertionFailure()
           << "the box says " << count << " items, the ring holds " << ringCount;
  }
  return ::testing::AssertionSuccess();
}

TEST_P(FullBoxLowMemoryWin32Test, PressesAndAPasteAreRefusedNeverFatal) {
  PasteLines(PastedLines, "Pasted line %06d\r\n");
  SetFocus(Memo);
  PressKey('V', false, true);
  ASSERT_EQ(MemoLines(Memo).size(), PastedLines + 1u) << "the large paste was not taken";
  for (int i = 0; i < ItemsBefore; ++i) {
    Click(Add);
  }
  PasteLines(SecondPasteLines, "Pasted again %04d\r\n");

  const vcl::backend::MemoryNeeds needs = vcl::backend::PressMemoryNeeds();
  const MessageReader reader(FastClicks + 2);
  std::size_t headroom = 0;
  {
    const AddressSpaceFill fill(GetParam().Bytes(needs));
    headroom = vcl::backend::MemoryHeadroom();
    ClickFast(FastClicks);
    SetFocus(Memo);
    PressKey('V', false, true);
  }
  std::fprintf(stderr, "headroom left %zu bytes, %zu messages shown, %d items in the ring\n",
               headroom, reader.Shown(), ListHead.Count());
  EXPECT_LT(headroom, needs.Budget);
  EXPECT_GE(reader.Shown(), 1u) << "nothing was refused";
  for (const std::wstring& message : reader.Messages()) {
    EXPECT_TRUE(message == L"Out of memory" || message.find(L"too large to paste") != message.npos)
        << Narrow(message);
  }

  const std::vector<std::string> lines = MemoLines(Memo);
  std::size_t again = 0;
  std::vector<std::string> status;
  for (std::size_t i = PastedLines + 1; i < lines.size(); ++i) {
    if (lines[i].starts_with("Pasted again ")) {
      ++again;
    } else {
      status.push_back(lines[i]);
    }
  }
  EXPECT_TRUE(again == 0 || again == SecondPasteLines) << again << " lines of the paste went in";
  EXPECT_TRUE(StatusLinesAreTheRings(status, ListHead.Count()));
  EXPECT_EQ(reader.Shown(), reader.Messages().size()) << "more messages than were read";

  const int count = ListHead.Count();
  const std::size_t shown = reader.Shown();
  Click(Add);
  Click(Remove);
  Settle();
  EXPECT_EQ(reader.Shown(), shown) << "refused with the address space given back";
  const std::vector<std::string> after = MemoLines(Memo);
  ASSERT_EQ(after.size(), lines.size() + 2);
  EXPECT_EQ(after[after.size() - 2], "There are " + std::to_string(count + 1) + " items");
  EXPECT_EQ(after.back(), "There are now " + std::to_string(count) + " items");
}

INSTANTIATE_TEST_SUITE_P(Rooms, FullBoxLowMemoryWin32Test, testing::ValuesIn(Rooms),
                         [](const testing::TestParamInfo<LeftRoom>& room) {
                           return room.param.Name;
                         });

} // namespace
} // namespace xlist_test
