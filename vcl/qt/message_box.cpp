// Errors shown to the user: a critical message box, or one line on standard error when there
// is no window system connection to show a box on.

#include "text_conversion.h"
#include "vcl/backend.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <cstdio>
#include <string>

namespace vcl::backend {

namespace {

void PrintError(const String& title, const String& message) noexcept {
  std::string line = message.Utf8();
  for (char& c : line) {
    if (c == '\n' || c == '\r') {
      c = ' ';
    }
  }
  std::fprintf(stderr, "%s: %s\n", title.c_str(), line.c_str());
  std::fflush(stderr);
}

} // namespace

void ShowError(const String& title, const String& message) noexcept {
  try {
    const String shownTitle = title.IsEmpty() ? ProgramName() : title;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QMessageBox::critical(nullptr, qt::ToQString(shownTitle), qt::ToQString(message));
    } else {
      PrintError(shownTitle, message);
    }
  } catch (...) {
    PrintError(title, message);
  }
}

} // namespace vcl::backend
