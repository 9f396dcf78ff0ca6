#include "programicon.h"

#include <QImageReader>
#include <QPixmap>

namespace picker {

QIcon ProgramIcon() {
  // The icon compiled into the program is the one installed in the icon theme, rendered
  // at the sizes windows ask for. Reading it directly, as PNG without format detection,
  // spares a theme lookup, the SVG engine and a probe of every image format plugin.
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128}) {
    QImageReader reader(QStringLiteral(":/icons/picker-%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace picker
