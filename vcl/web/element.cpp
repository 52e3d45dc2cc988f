#include "element.h"

#include "vcl/graphics.h"

#include <unordered_map>

namespace vcl::web {

namespace {

std::unordered_map<int, EventTarget*>& Targets() {
  static std::unordered_map<int, EventTarget*> targets;
  return targets;
}

} // namespace

void Listen(int handle, EventTarget& target) {
  Targets()[handle] = &target;
}

void StopListening(int handle) noexcept {
  Targets().erase(handle);
}

void Deliver(int event) noexcept {
  const auto found = Targets().find(event / 4);
  if (found != Targets().end()) {
    found->second->OnPageEvent(event % 4);
  }
}

int ColourOf(TColor color) noexcept {
  // System colours (clWindowText, clBtnFace) and clDefault are the page's own.
  if (color == clDefault || IsSystemColor(color)) {
    return -1;
  }
  return RedOf(color) << 16 | GreenOf(color) << 8 | BlueOf(color);
}

void ApplyFont(int handle, const TFont& font) {
  const TFontStyles style = font.Style();
  xlist_set_font(handle, font.Name().c_str(), font.Height(), ColourOf(font.Color()),
                 (style & fsBold) != 0, (style & fsItalic) != 0, (style & fsUnderline) != 0,
                 (style & fsStrikeOut) != 0);
}

int HandleOf(const backend::NativeControl& control) noexcept {
  const auto* element = dynamic_cast<const ElementHandle*>(&control);
  return element ? element->Handle() : 0;
}

} // namespace vcl::web
