#include "vcl/memo_paste.h"

#include <new>
#include <string>

namespace vcl {

std::uint64_t StorageCost(const TMemoShape& text, const backend::MemoCosts& costs) noexcept {
  return std::uint64_t{text.Length()} * costs.PerCharacter +
         std::uint64_t(text.LineCount()) * costs.PerLine;
}

void CheckPaste(const TMemoShape& box, const TMemoShape& paste, const backend::MemoCosts& costs,
                std::size_t headroom, std::size_t pressNeeds) {
  // What the paste replaces is counted as kept: a paste over a selection is judged as if it
  // went at the end.
  const std::uint64_t characters = std::uint64_t{box.Length()} + paste.Length();
  const std::uint64_t lines = std::uint64_t(box.LineCount()) + std::uint64_t(paste.LineCount());
  if (characters > costs.MostCharacters || lines > costs.MostLines) {
    throw EPasteTooLarge("The text is too large to paste: the box holds at most " +
                         std::to_string(costs.MostLines) + " lines and " +
                         std::to_string(costs.MostCharacters) + " characters.");
  }
  if (StorageCost(paste, costs) + pressNeeds > headroom) {
    throw std::bad_alloc();
  }
}

} // namespace vcl
