#include "application_icon.h"
#include "form_window.h"
#include "text_conversion.h"
#include "vcl/backend.h"
#include "vcl/exception.h"
#include "windows_api.h"

#include <string>

namespace vcl::backend {

void Initialize() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  if (!InitCommonControlsEx(&controls)) {
    throw EPlatformError("The standard controls of Windows (comctl32) could not be loaded");
  }
  win32::RegisterFormClass();
}

void Shutdown(int /*exitStatus*/) noexcept {
  win32::UnregisterFormClass();
  win32::ReleaseApplicationIcon();
}

String ProgramName() {
  // The executable's file name without folder and extension.
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = 0;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  path.resize(length);
  const size_t folderEnd = path.find_last_of(L"\\/");
  std::wstring name = folderEnd == std::wstring::npos ? path : path.substr(folderEnd + 1);
  if (const size_t dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0) {
    name.resize(dot);
  }
  return win32::FromWide(name);
}

} // namespace vcl::backend
