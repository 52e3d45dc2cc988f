#include "color.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace vcl::qt {

void ApplyColor(QWidget& widget, QPalette::ColorRole role, TColor color) {
  QPalette palette = widget.palette();
  if (color == clDefault || IsSystemColor(color)) {
    // The toolkit's colour for this role, as a widget of this kind gets it by default.
    palette.setColor(role, QApplication::palette(&widget).color(role));
  } else {
    palette.setColor(role, QColor(RedOf(color), GreenOf(color), BlueOf(color)));
  }
  widget.setPalette(palette);
}

} // namespace vcl::qt
