#include "vcl/button.h"

#include "child_window.h"
#include "form_window.h"
#include "vcl/event_dispatch.h"

namespace vcl::win32 {

namespace {

// A standard push button. It is pressed by the mouse, by Space (the control's own handling)
// and by Enter while it has the focus (the dialog keyboard handling of the message loop).
class Button : public backend::NativeControl, public ChildWindow {
public:
  Button(FormWindow& parent, TButton& button)
      : ChildWindow(parent.Handle(), L"BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                    0),
        Button_(button) {}

  void SetBounds(const backend::Bounds& bounds) override { PlaceAt(bounds); }
  void SetCaption(const String& caption) override { ShowCaption(caption); }
  void SetFont(const TFont& font) override { UseFont(font); }
  // A standard button is drawn in the system's face colour.
  void SetColor(TColor) override {}

  void Command(WORD notification) noexcept override {
    if (notification == BN_CLICKED) {
      DispatchClick(Button_);
    }
  }

protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept override {
    LRESULT code = DefaultHandling(message, wParam, lParam);
    if (message == WM_GETDLGCODE && GetFocus() == Handle()) {
      // The dialog keyboard handling presses the focused button on Enter when it says it is
      // the default one; a form has no default button of its own.
      code = (code & ~DLGC_UNDEFPUSHBUTTON) | DLGC_DEFPUSHBUTTON;
    }
    return code;
  }

private:
  TButton& Button_;
};

} // namespace

} // namespace vcl::win32

namespace vcl::backend {

std::unique_ptr<NativeControl> CreateButton(NativeWindow& parent, TButton& button) {
  return std::make_unique<win32::Button>(static_cast<win32::FormWindow&>(parent), button);
}

} // namespace vcl::backend
