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

std::string Fault(int line, std::string_view object, std::string_view property,
                  std::initializer_list<std::string_view> what) {
  std::string message = Where(line, object, property);
  for (const std::string_view part : what) {
    message += part;
  }
  return message;
}

void FailAt(int line, std::string_view object, std::string_view property,
            std::initializer_list<std::string_view> what) {
  throw EReadError(Fault(line, object, property, what));
}

} // namespace vcl::form_reader
