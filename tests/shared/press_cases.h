#pragma once

// Kept only for the Python readers that still parse it; the C++ tests read the same table from
// tests/shared/cases/ (see its README.md), and this file goes once nothing reads it.

// What a run of button presses must leave in the status box, from a fresh start. One table for
// every runner that drives a real window: the Qt GUI tests, the Windows tests under Wine and
// the end-to-end driver.

#include <string>
#include <vector>

namespace xlist_test {

enum class Press { Add, Remove };

struct PressCase {
  const char* Name;
  std::vector<Press> Presses;
  // Every line of the box afterwards: the stored empty line first.
  std::vector<std::string> Lines;
};

inline const std::vector<PressCase> PressCases = {
    {"StartsWithOneEmptyLine", {}, {""}},
    {"RemoveFirstGivesZero", {Press::Remove}, {"", "There are now 0 items"}},
    {"OneAddStillSaysItems", {Press::Add}, {"", "There are 1 items"}},
    {"AddThreeRemoveOne",
     {Press::Add, Press::Add, Press::Add, Press::Remove},
     {"", "There are 1 items", "There are 2 items", "There are 3 items", "There are now 2 items"}},
    {"RemovePastEmptyStaysAtZero",
     {Press::Add, Press::Remove, Press::Remove},
     {"", "There are 1 items", "There are now 0 items", "There are now 0 items"}},
};

} // namespace xlist_test
