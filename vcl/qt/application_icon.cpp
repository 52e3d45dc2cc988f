// The icon of every window of the program, from the icon file the build embedded.

#include "vcl/backend.h"
#include "vcl/exception.h"

#include <QtCore/QBuffer>
#include <QtGui/QIcon>
#include <QtGui/QImageReader>
#include <QtWidgets/QApplication>

namespace vcl::backend {

void SetApplicationIcon(std::string_view resourceName) {
  const std::optional<std::string_view> bytes = FindResourceData(resourceName);
  if (!bytes) {
    throw EResNotFound("Resource " + std::string(resourceName) +
                       " not found: the program carries no icon of that name");
  }
  QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "ico");
  QIcon icon;
  // An icon file holds one picture per size; each becomes one size of the window icon.
  for (int i = 0; i < reader.imageCount(); ++i) {
    if (reader.jumpToImage(i)) {
      if (const QImage image = reader.read(); !image.isNull()) {
        icon.addPixmap(QPixmap::fromImage(image));
      }
    }
  }
  if (icon.isNull()) {
    throw EInvalidGraphic("The icon " + std::string(resourceName) +
                          " cannot be read: " + reader.errorString().toStdString());
  }
  QApplication::setWindowIcon(icon);
}

} // namespace vcl::backend
