/*
 * Passes each question about the screen or pointer straight to X11ScreenReader and keeps no state
 * of its own, so results, including empty ones, are exactly what the reader gives.
 */
#include "platform/x11/x11livesource.h"

#include "platform/x11/x11screenreader.h"

namespace picker {

std::string X11LiveSource::Unavailable() {
  return X11ScreenReader::Available() ? std::string() : "No X server to read the screen from.";
}

PixelRead X11LiveSource::Read(QPoint device) {
  return X11ScreenReader::PixelAt(device);
}

std::optional<PixelBlock> X11LiveSource::Block(QPoint device, int radius) {
  return X11ScreenReader::BlockAround(device, radius);
}

std::optional<QPoint> X11LiveSource::Cursor() {
  return X11ScreenReader::CursorPos();
}

std::optional<bool> X11LiveSource::LeftButtonHeld() {
  return X11ScreenReader::LeftButtonHeld();
}

}  // namespace picker
