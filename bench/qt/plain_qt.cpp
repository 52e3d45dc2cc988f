// The main window written directly against Qt Widgets, with no class library and no form
// description in between: the same three widgets, values, icon and presses. The yardstick the
// start-up benchmark holds the program against.

#include "item_store/item_commands.h"
#include "vcl/embedded_resource.h"

#include <QtCore/QBuffer>
#include <QtGui/QIcon>
#include <QtGui/QImageReader>
#include <QtGui/QTextCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

namespace {

QIcon EmbeddedIcon() {
  QIcon icon;
  for (const vcl::EmbeddedResource& resource : vcl::EmbeddedResources) {
    if (resource.Name != "MAINICON") {
      continue;
    }
    QByteArray data = QByteArray::fromRawData(resource.Bytes.data(),
                                              static_cast<qsizetype>(resource.Bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "ico");
    for (int i = 0; i < reader.imageCount(); ++i) {
      if (reader.jumpToImage(i)) {
        icon.addPixmap(QPixmap::fromImage(reader.read()));
      }
    }
  }
  return icon;
}

void AppendStatusLine(QPlainTextEdit& memo) {
  QTextCursor cursor(memo.document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QString::fromUtf8(MessageBuffer) + u'\n');
  memo.setTextCursor(cursor);
  memo.ensureCursorVisible();
}

} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setWindowIcon(EmbeddedIcon());

  QWidget window;
  window.setWindowTitle("Form1");
  // A 435 x 300 window at 258, 202 with the classic frame (facts.json, handed over by the build).
  window.setGeometry(258 + XLIST_FRAME_SIDE, 202 + XLIST_FRAME_TOP, 435 - 2 * XLIST_FRAME_SIDE,
                     300 - XLIST_FRAME_TOP - XLIST_FRAME_SIDE);
  QFont font("MS Sans Serif");
  font.setPixelSize(11);
  window.setFont(font);

  QPushButton add("Add", &window);
  add.setGeometry(56, 56, 73, 33);
  QPushButton remove("Remove", &window);
  remove.setGeometry(56, 136, 73, 33);

  QPlainTextEdit memo(&window);
  memo.setGeometry(208, 32, 201, 193);
  memo.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo.setTabChangesFocus(true);
  QFont memoFont("MS Sans Serif");
  memoFont.setPixelSize(19);
  memo.setFont(memoFont);
  QPalette palette = memo.palette();
  palette.setColor(QPalette::Base, QColor(255, 0, 255));
  palette.setColor(QPalette::Text, Qt::black);
  memo.setPalette(palette);
  memo.setPlainText("\n");

  QWidget::setTabOrder(&add, &remove);
  QWidget::setTabOrder(&remove, &memo);
  QObject::connect(&add, &QPushButton::clicked, [&memo] {
    AddCommand();
    AppendStatusLine(memo);
  });
  QObject::connect(&remove, &QPushButton::clicked, [&memo] {
    RemoveCommand();
    AppendStatusLine(memo);
  });

  add.setFocus();
  window.show();
  return QApplication::exec();
}
