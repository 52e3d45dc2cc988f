#pragma once

// The class library's string at the Qt edge: both are Unicode, the core's kept as UTF-8.

#include "vcl/unicode_string.h"

#include <QtCore/QString>

namespace vcl::qt {

inline QString ToQString(const String& text) {
  return QString::fromUtf8(text.Utf8().data(), static_cast<qsizetype>(text.Utf8().size()));
}

inline String FromQString(const QString& text) {
  return String(text.toStdString());
}

} // namespace vcl::qt
