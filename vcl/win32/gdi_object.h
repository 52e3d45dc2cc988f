#pragma once

#include "windows_api.h"

#include <utility>

namespace vcl::win32 {

// Sole owner of a GDI font or brush: deletes it when it goes.
template <class Handle>
class GdiObject {
public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) noexcept : Handle_(handle) {}
  GdiObject(GdiObject&& other) noexcept : Handle_(std::exchange(other.Handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    std::swap(Handle_, other.Handle_);
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  ~GdiObject() {
    if (Handle_) {
      DeleteObject(Handle_);
    }
  }

  Handle Get() const noexcept { return Handle_; }

private:
  Handle Handle_ = nullptr;
};

} // namespace vcl::win32
