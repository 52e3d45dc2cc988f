#include "element.h"

#include <memory>

// memo_announce.js
extern "C" {
// Gives the box its description and a live region of its own beside it; returns the region's
// handle.
int xlist_create_announcer(int memo, const char* description);
void xlist_destroy_announcer(int handle);
// Puts the line in the region in place of the one before, for screen readers to speak.
void xlist_announce(int handle, const char* line);
}

namespace vcl::web {

namespace {

// A polite live region beside the box that holds its newest line only: the box itself stays an
// editable text, whose caret and text the region never touches, and what the user types or
// pastes in the box is not announced.
class Announcer : public backend::NativeAnnouncer {
public:
  Announcer(int memo, const String& description)
      : Handle_(xlist_create_announcer(memo, description.c_str())) {}
  ~Announcer() override { xlist_destroy_announcer(Handle_); }

  void Announce(const String& line) override { xlist_announce(Handle_, line.c_str()); }

private:
  const int Handle_;
};

} // namespace

} // namespace vcl::web

namespace vcl::backend {

std::unique_ptr<NativeAnnouncer> CreateAnnouncer(NativeMemo& memo, const String& description) {
  return std::make_unique<web::Announcer>(web::HandleOf(memo), description);
}

} // namespace vcl::backend
