#include "text_conversion.h"
#include "vcl/backend.h"
#include "windows_api.h"

namespace vcl::backend {

std::optional<std::string_view> FindResourceData(std::string_view name) {
  // The executable's own resource section; a loaded resource stays mapped for the whole run.
  HMODULE program = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(program, win32::ToWide(name).c_str(), MAKEINTRESOURCEW(10));
  if (!resource) {
    return std::nullopt;
  }
  HGLOBAL loaded = LoadResource(program, resource);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) {
    return std::nullopt;
  }
  return std::string_view(static_cast<const char*>(bytes), SizeofResource(program, resource));
}

} // namespace vcl::backend
