#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace vcl {

// A resource the build put into the program's binary, for platforms whose executables have no
// resource section of their own. The build generates the table from resources/ (see
// cmake/embed.cmake); the back end's resource lookup reads it.
struct EmbeddedResource {
  std::string_view Name;
  std::string_view Bytes;
};

extern const std::span<const EmbeddedResource> EmbeddedResources;

// The bytes of the embedded resource of this name, if the build put one in.
inline std::optional<std::string_view> FindEmbeddedResource(std::string_view name) {
  for (const EmbeddedResource& resource : EmbeddedResources) {
    if (resource.Name == name) {
      return resource.Bytes;
    }
  }
  return std::nullopt;
}

} // namespace vcl
