#include "about/programicon.h"

#include <QImage>
#include <QPixmap>

#include "about/iconpixels.h"

namespace picker {

QIcon ProgramIcon() {
  // The icon installed in the icon theme, rendered at the sizes windows ask for and
  // compiled in as ready pixels: no theme lookup, no SVG engine, no image decoding.
  QIcon icon;
  for (const IconPixels& size : ProgramIconPixels()) {
    const QImage image(reinterpret_cast<const uchar*>(size.pixels), size.size, size.size,
                       size.size * 4, QImage::Format_ARGB32);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace picker
