#include "appearance.h"

#include "text.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <algorithm>

namespace vcl::qt {

namespace {

// A positive height is the whole character cell: find the pixel size whose line height fits it.
int PixelSizeForCellHeight(QFont font, int cellHeight) {
  constexpr int probeSize = 100;
  font.setPixelSize(probeSize);
  const int probeHeight = QFontMetrics(font).height();
  return probeHeight > 0 ? std::max(1, cellHeight * probeSize / probeHeight) : cellHeight;
}

// The toolkit's colour for this role, as a widget of this kind gets it by default.
QColor DefaultColor(const QWidget& widget, QPalette::ColorRole role) {
  return QApplication::palette(&widget).color(role);
}

} // namespace

void ApplyFont(QWidget& widget, const TFont& font, QPalette::ColorRole textRole) {
  QFont qfont(widget.font());
  qfont.setFamilies({ToQString(font.Name())});
  if (font.Height() < 0) {
    qfont.setPixelSize(-font.Height());
  } else if (font.Height() > 0) {
    qfont.setPixelSize(PixelSizeForCellHeight(qfont, font.Height()));
  }
  qfont.setBold((font.Style() & fsBold) != 0);
  qfont.setItalic((font.Style() & fsItalic) != 0);
  qfont.setUnderline((font.Style() & fsUnderline) != 0);
  qfont.setStrikeOut((font.Style() & fsStrikeOut) != 0);
  widget.setFont(qfont);
  ApplyColor(widget, textRole, font.Color());
}

void ApplyColor(QWidget& widget, QPalette::ColorRole role, TColor color) {
  QPalette palette = widget.palette();
  if (color == clDefault || IsSystemColor(color)) {
    palette.setColor(role, DefaultColor(widget, role));
  } else {
    palette.setColor(role, QColor(RedOf(color), GreenOf(color), BlueOf(color)));
  }
  widget.setPalette(palette);
}

} // namespace vcl::qt
