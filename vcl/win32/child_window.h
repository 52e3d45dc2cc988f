#pragma once

#include "gdi_object.h"
#include "vcl/backend.h"
#include "vcl/graphics.h"
#include "windows_api.h"

namespace vcl::win32 {

// A standard control (BUTTON, EDIT) on a form, with its window procedure replaced so the back end
// sees its messages. The replacement keeps the object in GWLP_USERDATA rather than using the
// comctl32 subclass helpers: those look the object up by a window property on every message,
// and under Wine each property read is a round trip to the server, a few hundred per click.
// Keeps its bounds and font in 96-dpi units so it can lay itself out again when the window
// moves to a screen of another resolution. The form routes WM_COMMAND and WM_CTLCOLOR* of the
// control here.
class ChildWindow {
public:
  ChildWindow(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle);
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;
  virtual ~ChildWindow();

  // Null once Windows has destroyed the control (with its form, for instance).
  HWND Handle() const noexcept { return Handle_; }
  void PlaceAt(const backend::Bounds& bounds);
  void ShowCaption(const String& caption);
  void UseFont(const TFont& font);
  // Bounds and font again, for the resolution of the screen the form is on now.
  void ApplyDpi();

  // A notification (BN_CLICKED, EN_CHANGE ...) the control sent its form.
  virtual void Command(WORD notification) noexcept;
  // The brush to paint the control with, having set the colours on dc; null for the default.
  virtual HBRUSH ControlColor(HDC dc) noexcept;

  // The child window object of a control this back end created, or null.
  static ChildWindow* FromHandle(HWND control) noexcept;

protected:
  // The control's messages; what is not handled goes on to the standard control.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  // The font last given to the control; null before the first.
  HFONT Font() const noexcept { return GdiFont_.Get(); }

private:
  static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept;

  HWND Handle_ = nullptr;
  WNDPROC StandardProc_ = nullptr;
  backend::Bounds Bounds_{0, 0, 0, 0};
  TFont Font_;
  GdiObject<HFONT> GdiFont_;
};

} // namespace vcl::win32
