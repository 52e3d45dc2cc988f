// The icon of every window of the program, from the icon file the build embedded: the browser
// draws it itself, as the page's icon and in each title bar.

#include "vcl/backend.h"
#include "vcl/exception.h"
#include "window_system.h"

#include <cstdint>
#include <string>

namespace vcl::backend {

namespace {

std::uint16_t Word(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The header of an icon file: reserved 0, type 1, at least one picture in the directory.
bool IsIconFile(std::string_view bytes) {
  constexpr std::size_t header = 6;
  constexpr std::size_t entry = 16;
  return bytes.size() >= header + entry && Word(bytes, 0) == 0 && Word(bytes, 2) == 1 &&
         Word(bytes, 4) > 0 && bytes.size() >= header + entry * Word(bytes, 4);
}

} // namespace

void SetApplicationIcon(std::string_view resourceName) {
  const std::optional<std::string_view> bytes = FindResourceData(resourceName);
  if (!bytes) {
    throw EResNotFound("Resource " + std::string(resourceName) +
                       " not found: the program carries no icon of that name");
  }
  if (!IsIconFile(*bytes)) {
    throw EInvalidGraphic("The icon " + std::string(resourceName) +
                          " cannot be read: it is not an icon file");
  }
  xlist_set_icon(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
}

} // namespace vcl::backend
