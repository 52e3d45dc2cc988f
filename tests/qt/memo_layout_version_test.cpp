// The memo's layout reaches into the toolkit's private per-block layout (vcl/qt/memo_layout.h),
// written for one version of the toolkit: on any other, it must be looked at again before use.

#include "vcl/qt/memo_layout.h"

#include <QtCore/QtGlobal>
#include <gtest/gtest.h>

namespace {

TEST(MemoLayout, RunsOnTheToolkitVersionItWasWrittenFor) {
  EXPECT_STREQ(qVersion(), vcl::qt::MemoLayout::WrittenFor)
      << "vcl/qt/memo_layout.cpp copies the toolkit's own layout of a block: check it against "
         "this version's QPlainTextDocumentLayout, then set WrittenFor";
}

} // namespace
