#pragma once

#include "vcl/form.h"
#include "vcl/published.h"

#include <string_view>

namespace vcl {

// Builds the form from its description: creates each component by its registered class name,
// owned by the form and shown on it, sets every property through its class's table and binds
// the form's published fields and handlers by name. Every component needs a published field
// and every published field a component. A layout recorded at another PixelsPerInch than 96
// is scaled to 96-dpi units, the units the form holds and the back end scales to the screen.
// Throws EReadError (EClassNotFound for an unknown
// class) naming the line, the object and the property; the form is then half-built and must be
// destroyed. Creates no native control.
void LoadForm(TForm& form, const TPublishedTable& published, std::string_view description);

} // namespace vcl
