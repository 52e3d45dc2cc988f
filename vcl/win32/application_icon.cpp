#include "application_icon.h"

#include "text_conversion.h"
#include "vcl/backend.h"
#include "vcl/exception.h"

#include <string>

namespace vcl::win32 {

namespace {

HICON LargeIcon = nullptr;
HICON SmallIcon = nullptr;

// The icon group's image nearest to the size Windows uses for this kind of icon.
HICON LoadIconOfSize(const std::wstring& name, int widthMetric, int heightMetric) noexcept {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON,
                                       GetSystemMetrics(widthMetric),
                                       GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
}

} // namespace

void ApplyApplicationIcon(HWND window) noexcept {
  if (LargeIcon) {
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LargeIcon));
  }
  if (SmallIcon) {
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(SmallIcon));
  }
}

void ReleaseApplicationIcon() noexcept {
  if (LargeIcon) {
    DestroyIcon(LargeIcon);
  }
  if (SmallIcon) {
    DestroyIcon(SmallIcon);
  }
  LargeIcon = SmallIcon = nullptr;
}

} // namespace vcl::win32

namespace vcl::backend {

void SetApplicationIcon(std::string_view resourceName) {
  const std::wstring name = win32::ToWide(resourceName);
  if (!FindResourceW(GetModuleHandleW(nullptr), name.c_str(), RT_GROUP_ICON)) {
    throw EResNotFound("Resource " + String(resourceName) +
                       " not found: the program carries no icon of that name");
  }
  HICON large = win32::LoadIconOfSize(name, SM_CXICON, SM_CYICON);
  HICON smallIcon = win32::LoadIconOfSize(name, SM_CXSMICON, SM_CYSMICON);
  if (!large || !smallIcon) {
    if (large) {
      DestroyIcon(large);
    }
    if (smallIcon) {
      DestroyIcon(smallIcon);
    }
    throw EInvalidGraphic("The icon " + String(resourceName) +
                          " cannot be read: it holds no picture Windows can show");
  }
  win32::ReleaseApplicationIcon();
  win32::LargeIcon = large;
  win32::SmallIcon = smallIcon;
}

} // namespace vcl::backend
