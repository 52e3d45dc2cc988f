#include "element.h"
#include "vcl/event_dispatch.h"
#include "vcl/form.h"

#include <vector>

namespace vcl::web {

namespace {

// The top-level window of a form, drawn by the page with the classic frame and a title bar;
// its close box asks the core, which decides.
class FormWindow : public Element<backend::NativeWindow>, public EventTarget {
public:
  explicit FormWindow(TForm& form)
      : Element(xlist_create_window(form.Name().c_str(), CloseEvent)), Form_(form) {
    Listen(Handle(), *this);
  }

  void SetTabOrder(std::span<backend::NativeControl* const> controls) override {
    std::vector<int> handles;
    for (const backend::NativeControl* control : controls) {
      if (control) {
        handles.push_back(HandleOf(*control));
      }
    }
    xlist_set_tab_order(Handle(), handles.data(), static_cast<int>(handles.size()));
  }

  void Show() override { xlist_show(Handle()); }
  void Hide() override { xlist_hide(Handle()); }

  void OnPageEvent(int kind) noexcept override {
    if (kind == CloseEvent) {
      DispatchClose(Form_);
    }
  }

private:
  TForm& Form_;
};

} // namespace

} // namespace vcl::web

namespace vcl::backend {

std::unique_ptr<NativeWindow> CreateFormWindow(TForm& form) {
  return std::make_unique<web::FormWindow>(form);
}

} // namespace vcl::backend
