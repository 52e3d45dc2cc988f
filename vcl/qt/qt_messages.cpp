#include "qt_messages.h"

#include "text_conversion.h"
#include "vcl/backend.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace vcl::qt {

namespace {

// A message as Qt gave it; the context's strings are Qt's own static text.
struct HeldMessage {
  QtMsgType Type;
  const char* File;
  int Line;
  const char* Function;
  const char* Category;
  QString Text;
};

QtMessageHandler PreviousHandler = nullptr;
bool Starting = false;
QList<HeldMessage> Held;

QString FirstLine(const QString& text) {
  return text.section(u'\n', 0, 0).trimmed();
}

// Of what Qt said while starting, the platform's own complaint tells best what is missing
// (no display, no plugin); the fatal message itself only says that starting failed.
QString StartFailure(const QString& fatal) {
  for (const HeldMessage& message : Held) {
    const QString category = QString::fromUtf8(message.Category ? message.Category : "");
    if (category.startsWith(u"qt.qpa") &&
        !message.Text.contains(u"Could not load the Qt platform plugin")) {
      return FirstLine(message.Text);
    }
  }
  return FirstLine(fatal);
}

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (PreviousHandler) {
    PreviousHandler(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
  }
}

[[noreturn]] void Fail(const QString& fatal) {
  const QString what = Starting ? QStringLiteral("cannot open the window: ") + StartFailure(fatal)
                                : QStringLiteral("the toolkit failed: ") + FirstLine(fatal);
  const QString line = ToQString(backend::ProgramName()) + QStringLiteral(": ") + what;
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(1);
}

// Qt calls the handler where nothing may be thrown; with memory short, formatting a message
// can throw, and the message is given up rather than the program.
void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) noexcept {
  try {
    if (type == QtFatalMsg) {
      Fail(text);
    }
    if (Starting) {
      Held.push_back({type, context.file, context.line, context.function, context.category, text});
      return;
    }
    PassOn(type, context, text);
  } catch (...) {
    std::fputs("a message of the toolkit was lost: no memory to write it\n", stderr);
  }
}

} // namespace

void BeginToolkitStart() {
  Starting = true;
  PreviousHandler = qInstallMessageHandler(Handle);
}

void EndToolkitStart() {
  Starting = false;
  for (const HeldMessage& message : Held) {
    const QMessageLogContext context(message.File, message.Line, message.Function,
                                     message.Category);
    PassOn(message.Type, context, message.Text);
  }
  Held.clear();
}

} // namespace vcl::qt
