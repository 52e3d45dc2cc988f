#pragma once

#include "vcl/graphics.h"

#include <QtGui/QPalette>

class QWidget;

namespace vcl::qt {

// Sets the palette's role to the colour; clDefault and system colours give the toolkit's own.
void ApplyColor(QWidget& widget, QPalette::ColorRole role, TColor color);

} // namespace vcl::qt
