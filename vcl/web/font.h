#pragma once

#include "vcl/graphics.h"

namespace vcl::web {

// The font as the form stores it, put on an element. The stored family is asked for; where the
// browser has none of that name it takes its own sans serif. A negative Height is the character
// height in pixels (the CSS font size), a positive one the cell height. clWindowText and the
// other system colours keep the page's own text colour.
void ApplyFont(int handle, const TFont& font);

} // namespace vcl::web
