#include "vcl/form_reader/form_tree.h"

namespace vcl::form_reader {

std::string Where(int line, std::string_view object, std::string_view property) {
  std::string where = "line " + std::to_string(line);
  if (!object.empty()) {
    where += ", object ";
    where += object;
  }
  if (!property.empty()) {
    where += ", property ";
    where += property;
  }
  return where + ": ";
}

} // namespace vcl::form_reader
