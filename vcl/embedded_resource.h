#pragma once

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

} // namespace vcl
