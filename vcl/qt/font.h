#pragma once

#include "vcl/graphics.h"

#include <QtGui/QPalette>

class QWidget;

namespace vcl::qt {

// The font as the form stores it, put on a widget. The stored family is asked for; where it is
// missing the font system substitutes one. A negative Height is the pixel size (character
// height without internal leading), a positive one the cell height. The font colour goes to the
// palette's textRole; clWindowText and the other system colours keep the toolkit's own.
void ApplyFont(QWidget& widget, const TFont& font, QPalette::ColorRole textRole);

} // namespace vcl::qt
