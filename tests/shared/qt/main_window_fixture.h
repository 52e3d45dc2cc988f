#pragma once

// The real main window, made the way the program makes it (Application->CreateForm from the
// embedded description), shown and active, with the ring empty as at start; and the hands that
// drive it: real mouse clicks through the window, real key events to the focused widget.

#include "shared/cases.h"
#include "shared/lines.h"
#include "shared/main_window_start.h"
#include "shared/qt/native_window.h"

#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace xlist_test {

inline QRect StoredRect(const StoredLayout& stored) {
  return QRect(stored.Left, stored.Top, stored.Width, stored.Height);
}

// The client area where the window system draws no frame: the classic frame taken off.
inline QRect ClassicClientArea(const StoredLayout& window) {
  return StoredRect(window).adjusted(Stored().ClassicFrameSide, Stored().ClassicFrameTop,
                                     -Stored().ClassicFrameSide, -Stored().ClassicFrameSide);
}

// The main window among the top-level widgets, or null.
inline QWidget* FindFormWindow() {
  return FindTopLevel("Form1");
}

class MainWindowTest : public testing::Test {
protected:
  void SetUp() override {
    ShowMainWindow();
    Window = FindFormWindow();
    ASSERT_NE(Window, nullptr);
    ASSERT_TRUE(WindowReady());
  }

  // Waits until the window takes input: active, with the keyboard focus.
  virtual bool WindowReady() {
    Window->activateWindow();
    return QTest::qWaitForWindowActive(Window);
  }

  void TearDown() override { CloseMainWindow(); }

  QPushButton* Button(const char* name) const { return Window->findChild<QPushButton*>(name); }
  QPlainTextEdit* Memo() const { return Window->findChild<QPlainTextEdit*>("Memo1"); }

  // A left click in the middle of the widget, entering through the window as the user's does.
  void Click(QWidget* widget) const {
    ASSERT_NE(widget, nullptr);
    ClickWidget(Window, widget);
  }

  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    KeyToFocus(key, modifiers);
  }

  static void Type(const QString& text) { TypeToFocus(text); }

  // The status box's lines as the widget's document holds them; the program counts as many.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines = LinesOf(Memo()->document()->toPlainText().toStdString());
    EXPECT_EQ(static_cast<int>(lines.size()), Form1->Memo1->Lines->Count());
    return lines;
  }

  QWidget* Window = nullptr;
};

} // namespace xlist_test
