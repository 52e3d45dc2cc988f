#include "memo_announce.h"

#include "child_window.h"
#include "text_conversion.h"

#include <memory>
#include <string>

namespace vcl::win32 {

namespace {

// EVENT_OBJECT_LIVEREGIONCHANGED, which the headers define only for Windows 8 and later; an
// older Windows passes it on to whoever listens and its readers ignore it.
constexpr DWORD LiveRegionChanged = 0x8019;
// The window property by which the box's accessible object finds the announcer. Read only when a
// client asks for that object, never on the box's own messages.
constexpr wchar_t AnnouncerProperty[] = L"xlist.announcer";

// Raises a live-region change for each new line, naming the box's NewestLineChild, which a
// screen reader asks for its name: the line. The line is kept here, so answering costs the same
// however long the box's text grows.
class Announcer : public backend::NativeAnnouncer {
public:
  Announcer(HWND box, const String& description)
      : Box_(box), Description_(ToWide(description.Utf8())) {
    SetPropW(Box_, AnnouncerProperty, this);
  }
  ~Announcer() override {
    if (IsWindow(Box_)) {
      RemovePropW(Box_, AnnouncerProperty);
    }
  }

  void Announce(const String& line) override {
    NewestLine_ = ToWide(line.Utf8());
    NotifyWinEvent(LiveRegionChanged, Box_, OBJID_CLIENT, NewestLineChild);
  }

  const std::wstring& Description() const noexcept { return Description_; }
  const std::wstring& NewestLine() const noexcept { return NewestLine_; }

  static const Announcer* Of(HWND box) noexcept {
    return static_cast<const Announcer*>(GetPropW(box, AnnouncerProperty));
  }

private:
  const HWND Box_;
  const std::wstring Description_;
  std::wstring NewestLine_;
};

} // namespace

const wchar_t* AccessibleDescriptionOf(HWND box) noexcept {
  const Announcer* announcer = Announcer::Of(box);
  return announcer ? announcer->Description().c_str() : nullptr;
}

const wchar_t* NewestLineOf(HWND box) noexcept {
  const Announcer* announcer = Announcer::Of(box);
  return announcer ? announcer->NewestLine().c_str() : nullptr;
}

} // namespace vcl::win32

namespace vcl::backend {

std::unique_ptr<NativeAnnouncer> CreateAnnouncer(NativeMemo& memo, const String& description) {
  return std::make_unique<win32::Announcer>(dynamic_cast<win32::ChildWindow&>(memo).Handle(),
                                            description);
}

} // namespace vcl::backend
