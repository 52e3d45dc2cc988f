#include "vcl/button.h"

#include "element.h"
#include "vcl/event_dispatch.h"

namespace vcl::web {

namespace {

// A <button>: the browser presses it on a click, on Space and on Enter, and says so with a click.
class Button : public Element<backend::NativeControl>, public EventTarget {
public:
  Button(int window, TButton& button)
      : Element(xlist_create_button(window, button.Name().c_str(), ClickEvent)), Button_(button) {
    Listen(Handle(), *this);
  }

  void OnPageEvent(int kind) noexcept override {
    if (kind == ClickEvent) {
      DispatchClick(Button_);
    }
  }

private:
  TButton& Button_;
};

} // namespace

} // namespace vcl::web

namespace vcl::backend {

std::unique_ptr<NativeControl> CreateButton(NativeWindow& parent, TButton& button) {
  return std::make_unique<web::Button>(web::HandleOf(parent), button);
}

} // namespace vcl::backend
