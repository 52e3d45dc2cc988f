#pragma once

// Real input to the Qt widgets of a window, the way a user's comes: mouse clicks entering
// through the window, key events to the focused widget, text in any script one character at a
// time. Shared by the suite's driver (window_driver.cpp) and the Qt tests' own fixture.

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace xlist_test {

// A top-level widget by its object name (the form's Name), or null.
inline QWidget* FindTopLevel(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == name) {
      return widget;
    }
  }
  return nullptr;
}

// A left click in the middle of the widget, entering through its window.
inline void ClickWidget(QWidget* window, QWidget* widget) {
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    widget->mapTo(window, widget->rect().center()));
}

inline void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Key events that carry text, one character each, as a keyboard layout sends them.
inline void TypeToFocus(const QString& text) {
  for (const char32_t character : text.toUcs4()) {
    const QString typed = QString::fromUcs4(&character, 1);
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, typed,
                        Qt::NoModifier);
  }
}

} // namespace xlist_test
