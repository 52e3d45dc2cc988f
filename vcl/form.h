#pragma once

#include "vcl/control.h"
#include "vcl/published.h"

namespace vcl {

// A top-level window laid out by its stored form description. Its Left, Top, Width and Height
// are the window's outer bounds on the screen; its controls' are relative to its client area.
class TForm : public TControl {
public:
  explicit TForm(TComponent* Owner);
  ~TForm() override;

  // The screen resolution and font text height the layout was recorded with. Once the
  // description is read, positions, sizes and font heights are in 96-dpi units whatever the
  // resolution it was recorded at; the back end scales them to the screen.
  int PixelsPerInch() const noexcept { return PixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch) noexcept { PixelsPerInch_ = pixelsPerInch; }
  int TextHeight() const noexcept { return TextHeight_; }
  void SetTextHeight(int textHeight) noexcept { TextHeight_ = textHeight; }

  // Reads the description stored under the class name in capitals (TFORM1 for TForm1): creates
  // the components it lists, sets their properties and binds fields and handlers by name.
  // Throws EResNotFound or EReadError; the form is then not fit for use and must be destroyed.
  void ReadDescription(const TPublishedTable& published);

  // Creates the window, hidden, and every control on it.
  void CreateHandle() override;
  // Scales the form and every control on it.
  void ScaleBy(int multiplier, int divisor) override;
  void Show();
  // Hides the window; closing the main form ends Application->Run.
  void Close();

  // Passes the controls' TabOrder on to the window.
  void UpdateTabOrder();
  backend::NativeWindow* NativeWindow() const noexcept override;

  static const PropertyTable Properties;

protected:
  std::unique_ptr<backend::NativeControl> CreateNative() override;
  void FontChanged() override;

private:
  std::vector<TControl*> Controls() const;
  void ChildTabOrderChanged() override;

  int PixelsPerInch_ = 96;
  int TextHeight_ = 13;
};

} // namespace vcl
