#pragma once

// What every twin of this back end shares: one element of the page, known by its handle, with
// the setters of a control. A twin that takes user events registers for them by its handle.

#include "color.h"
#include "font.h"
#include "vcl/backend.h"
#include "window_system.h"

namespace vcl::web {

// Takes the events the page queued for one element; called from the event loop only.
class EventTarget {
public:
  virtual void OnPageEvent(int kind) noexcept = 0;

protected:
  ~EventTarget() = default;
};

void Listen(int handle, EventTarget& target);
void StopListening(int handle) noexcept;
// Passes one queued event on to its target; events for elements already gone are dropped.
void Deliver(const PageEvent& event) noexcept;

// The handle, whatever kind of control the twin is.
class ElementHandle {
public:
  explicit ElementHandle(int handle) noexcept : Handle_(handle) {}
  int Handle() const noexcept { return Handle_; }

protected:
  ~ElementHandle() = default;
  int Handle_;
};

template <class Native>
class Element : public Native, public ElementHandle {
public:
  explicit Element(int handle) noexcept : ElementHandle(handle) {}
  ~Element() override {
    StopListening(Handle_);
    xlist_destroy(Handle_);
  }

  void SetBounds(const backend::Bounds& bounds) override {
    xlist_set_bounds(Handle_, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  }
  void SetCaption(const String& caption) override { xlist_set_caption(Handle_, caption.c_str()); }
  void SetFont(const TFont& font) override { ApplyFont(Handle_, font); }
  void SetColor(TColor color) override { ApplyColor(Handle_, color); }
};

// The handle of a twin created by this back end.
int HandleOf(const backend::NativeControl& control) noexcept;

} // namespace vcl::web
