#pragma once

#include "vcl/backend.h"

#include <QtWidgets/QPlainTextDocumentLayout>

namespace vcl::qt {

// Lays a memo's lines out at the box's width: at word boundaries, and a word wider than the box
// broken where it must be; a line the core's rule says to wrap anywhere (a run of text with no
// break point longer than the toolkit manages, vcl/memo_wrapping.h) broken anywhere.
//
// The toolkit lets no one choose the wrapping of one block, so this class reaches into its
// private per-block layout: it lays the block out itself as the base class does and sets the
// block's line count (QTextBlock::setLineCount, made for the base class). Every other layout
// the base class makes itself must use QTextOption::WrapAnywhere (the document's default), so
// that none of them costs more than that; this one replaces them before a line is shown or
// measured. What the base class does there may change in any version of the toolkit:
// WrittenFor is the one this was written for and tested with, and a test fails on any other.
class MemoLayout : public QPlainTextDocumentLayout {
public:
  static constexpr const char* WrittenFor = "6.4.2";

  MemoLayout(QTextDocument* document, const backend::MemoLimits& limits)
      : QPlainTextDocumentLayout(document), Limits_(limits) {}

  QRectF blockBoundingRect(const QTextBlock& block) const override;

private:
  QTextOption::WrapMode WrapModeFor(const QTextBlock& block) const;
  void LayOut(const QTextBlock& block, QTextOption::WrapMode mode);

  const backend::MemoLimits Limits_;
};

} // namespace vcl::qt
