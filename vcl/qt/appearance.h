#pragma once

// Fonts and colours as the form stores them, put on a Qt widget.

#include "vcl/graphics.h"

#include <QtGui/QPalette>

class QWidget;

namespace vcl::qt {

// The stored family is asked for; where it is missing the font system substitutes one. A
// negative Height is the pixel size (character height without internal leading), a positive
// one the cell height. The font colour goes to the palette's textRole; clWindowText and the
// other system colours keep the toolkit's own.
void ApplyFont(QWidget& widget, const TFont& font, QPalette::ColorRole textRole);

// Sets the palette's role to the colour; clDefault and system colours give the toolkit's own.
void ApplyColor(QWidget& widget, QPalette::ColorRole role, TColor color);

} // namespace vcl::qt
