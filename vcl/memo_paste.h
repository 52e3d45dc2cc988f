#pragma once

// The memo's rule for a paste: what it would cost the box's toolkit against the memory the
// program has left and against the most the box holds. Each back end declares its toolkit's
// figures (backend::MemoCosts, beside its box) and refuses the paste when the rule does.

#include "vcl/backend.h"
#include "vcl/exception.h"
#include "vcl/memo_wrapping.h"

#include <cstddef>
#include <cstdint>

namespace vcl {

// A paste that would take the box past the most it holds.
class EPasteTooLarge : public Exception {
public:
  using Exception::Exception;
};

// The bytes the box's toolkit spends on a text of this shape.
std::uint64_t StorageCost(const TMemoShape& text, const backend::MemoCosts& costs) noexcept;

// Returns when the box, holding box, can take paste. Throws EPasteTooLarge when the two together
// have more characters or lines than the box holds, and std::bad_alloc (shown as "Out of
// memory") when what the paste costs and what a press needs (pressNeeds) are more than the
// headroom.
void CheckPaste(const TMemoShape& box, const TMemoShape& paste, const backend::MemoCosts& costs,
                std::size_t headroom, std::size_t pressNeeds);

} // namespace vcl
