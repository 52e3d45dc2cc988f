#include "memo_layout.h"

#include "vcl/memo_wrapping.h"

#include <QtCore/QtMath>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <climits>
#include <string_view>

namespace vcl::qt {

QTextOption::WrapMode MemoLayout::WrapModeFor(const QTextBlock& block) const {
  const QString text = block.text();
  const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()),
                                 static_cast<std::size_t>(text.size()));
  return WrapsAnywhere(line, Limits_) ? QTextOption::WrapAnywhere
                                      : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

QRectF MemoLayout::blockBoundingRect(const QTextBlock& block) const {
  if (block.isValid()) {
    // A layout at word boundaries is always this class's own; one broken anywhere may be the
    // base class's, made for a line that should break at word boundaries.
    const QTextLayout* layout = block.layout();
    const bool laidOut = layout->lineCount() > 0;
    const QTextOption::WrapMode made = layout->textOption().wrapMode();
    if (!laidOut || made != QTextOption::WrapAtWordBoundaryOrAnywhere) {
      const QTextOption::WrapMode wanted = WrapModeFor(block);
      if (!laidOut || made != wanted) {
        const_cast<MemoLayout*>(this)->LayOut(block, wanted);
      }
    }
  }
  return QPlainTextDocumentLayout::blockBoundingRect(block);
}

// The lines of one block at the document's width, as the base class lays them out.
void MemoLayout::LayOut(const QTextBlock& block, QTextOption::WrapMode mode) {
  QTextDocument* doc = document();
  QTextOption option = doc->defaultTextOption();
  option.setWrapMode(mode);
  QTextLayout* layout = block.layout();
  layout->setTextOption(option);
  const qreal margin = doc->documentMargin();
  // The frame is as wide as the view lays text out to (no line is wider, since all wrap).
  const qreal frame = frameBoundingRect(doc->rootFrame()).width();
  const qreal width = (frame > 0 ? frame : qreal(INT_MAX)) - 2 * margin;
  qreal height = 0;
  layout->beginLayout();
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(width);
    line.setPosition(QPointF(margin, height));
    height += line.height();
    if (line.leading() < 0) {
      height += qCeil(line.leading());
    }
  }
  layout->endLayout();
  const int linesBefore = doc->lineCount();
  QTextBlock(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
  if (doc->lineCount() != linesBefore) {
    emit documentSizeChanged(documentSize());
  }
}

} // namespace vcl::qt
