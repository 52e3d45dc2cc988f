// The resources the build embedded in the program (form descriptions, the icon), found by name.

#include "vcl/backend.h"
#include "vcl/embedded_resource.h"

namespace vcl::backend {

std::optional<std::string_view> FindResourceData(std::string_view name) {
  for (const EmbeddedResource& resource : EmbeddedResources) {
    if (resource.Name == name) {
      return resource.Bytes;
    }
  }
  return std::nullopt;
}

} // namespace vcl::backend
