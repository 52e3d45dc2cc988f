#include "vcl/published.h"

namespace vcl {

const TPublishedField* TPublishedTable::FindField(const String& name) const noexcept {
  for (const TPublishedField& field : Fields) {
    if (field.Name == name) {
      return &field;
    }
  }
  return nullptr;
}

const TPublishedHandler* TPublishedTable::FindHandler(const String& name) const noexcept {
  for (const TPublishedHandler& handler : Handlers) {
    if (handler.Name == name) {
      return &handler;
    }
  }
  return nullptr;
}

} // namespace vcl
