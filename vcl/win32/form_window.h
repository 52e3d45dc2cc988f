#pragma once

#include "gdi_object.h"
#include "vcl/backend.h"
#include "windows_api.h"

namespace vcl::win32 {

// Registers the window class every form's window is made of; once, at start-up.
void RegisterFormClass();
void UnregisterFormClass() noexcept;
// True for the window of a form: the message loop gives it the dialog keyboard handling.
bool IsFormWindow(HWND window) noexcept;

// A form's top-level window: sizeable, with system menu, minimise and maximise boxes.
class FormWindow : public backend::NativeWindow {
public:
  explicit FormWindow(TForm& form);
  ~FormWindow() override;

  HWND Handle() const noexcept { return Handle_; }

  void SetBounds(const backend::Bounds& bounds) override;
  void SetCaption(const String& caption) override;
  // The form's own font is only passed on to its controls (by the core); the frame uses the
  // system's.
  void SetFont(const TFont& font) override;
  void SetColor(TColor color) override;
  void SetTabOrder(std::span<backend::NativeControl* const> controls) override;
  void Show() override;
  void Hide() override;

  // The window procedure of the form window class.
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam,
                                     LPARAM lParam) noexcept;

private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  void MoveToDpi(const RECT& suggested) noexcept;

  TForm& Form_;
  HWND Handle_ = nullptr;
  GdiObject<HBRUSH> Background_;
  // The control that had the focus when the window was last deactivated.
  HWND FocusedControl_ = nullptr;
};

} // namespace vcl::win32
