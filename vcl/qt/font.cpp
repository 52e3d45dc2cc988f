#include "font.h"

#include "color.h"
#include "text_conversion.h"

#include <QtGui/QFontMetrics>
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

} // namespace vcl::qt
