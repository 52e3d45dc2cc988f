// The resources the build embedded in the program (form descriptions, the icon), found by name.

#include "vcl/backend.h"
#include "vcl/embedded_resource.h"

namespace vcl::backend {

std::optional<std::string_view> FindResourceData(std::string_view name) {
  return FindEmbeddedResource(name);
}

} // namespace vcl::backend
