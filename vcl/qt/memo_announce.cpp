#include "native_widget.h"
#include "text_conversion.h"

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

namespace vcl::qt {

namespace {

// The editor's document already tells the accessibility bridge of every change to it: an
// append reaches a screen reader as the box's text-inserted event with the new line, as typing
// does. So only what that event cannot say is added here: the description, and, with a Qt that
// has it, the announcement a reader speaks for an object without the focus.
class Announcer : public backend::NativeAnnouncer {
public:
  Announcer(QWidget* box, const String& description) : Box_(box) {
    Box_->setAccessibleDescription(ToQString(description));
  }

  void Announce([[maybe_unused]] const String& line) override {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (Box_) {
      QAccessibleAnnouncementEvent event(Box_, ToQString(line));
      event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
      QAccessible::updateAccessibility(&event);
    }
#endif
  }

private:
  // The window owns the widget and may destroy it before this object goes.
  QPointer<QWidget> Box_;
};

} // namespace

} // namespace vcl::qt

namespace vcl::backend {

std::unique_ptr<NativeAnnouncer> CreateAnnouncer(NativeMemo& memo, const String& description) {
  return std::make_unique<qt::Announcer>(qt::WidgetOf(memo), description);
}

} // namespace vcl::backend
