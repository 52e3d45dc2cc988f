#pragma once

#include <QtWidgets/QPlainTextDocumentLayout>

namespace vcl::qt {

// Lays a memo's lines out at the box's width: at word boundaries, and a word wider than the box
// broken where it must be. A line holding a run of text longer than LongestWord with no break
// point (a pasted megabyte with no space) is broken anywhere instead, since the toolkit's search
// for a word boundary walks to the end of the run again for every line it makes: its cost grows
// with the square of the run's length. Every other layout the base class makes itself must use
// QTextOption::WrapAnywhere (the document's default), so that none of them costs more than that;
// this one replaces them before a line is shown or measured.
class MemoLayout : public QPlainTextDocumentLayout {
public:
  // Longer runs than this without a break point make their line wrap anywhere.
  static constexpr int LongestWord = 1024;

  explicit MemoLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

  QRectF blockBoundingRect(const QTextBlock& block) const override;

private:
  void LayOut(const QTextBlock& block, QTextOption::WrapMode mode);
};

} // namespace vcl::qt
