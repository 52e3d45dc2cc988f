#include "vcl/form_reader/form_tree.h"

#include "vcl/exception.h"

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

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (const std::string_view part : parts) {
    joined += part;
  }
  return joined;
}

std::string Fault(int line, std::string_view object, std::string_view property,
                  std::initializer_list<std::string_view> what) {
  return Where(line, object, property) + Joined(what);
}

void FailAt(int line, std::string_view object, std::string_view property,
            std::initializer_list<std::string_view> what) {
  throw EReadError(Fault(line, object, property, what));
}

} // namespace vcl::form_reader
