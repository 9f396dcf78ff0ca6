// The hue-saturation field and the value bar: drawing them from the marker positions,
// and picking a colour by pressing and dragging in them.
#include <QImage>
#include <QPainter>

#include "picker/mainform.h"
#include "picker/widgets/paintbox.h"

namespace picker {

namespace {

QImage AsQImage(const Bgr24Image& image) {
  return QImage(image.Bits(), image.Width(), image.Height(), image.Stride(), QImage::Format_BGR888);
}

}  // namespace

void DrawSegment(QPainter& canvas, int x, int y, int dx, int dy) {
  const PixelRect r = SegmentPixels(x, y, dx, dy);
  canvas.fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), canvas.pen().color());
}

void DrawMarker(QPainter& canvas, int x, int y) {
  for (const MarkerArm& arm : MarkerArms(x, y)) DrawSegment(canvas, arm.x, arm.y, arm.dx, arm.dy);
}

void TMainForm::BuildHueSatBitmap() {
  FHueSatBitmap = std::make_unique<Bgr24Image>(kFieldWidth, kFieldHeight);
  FillHueSatImage(*FHueSatBitmap);
  hueSatScreenImage_ = AsQImage(*FHueSatBitmap).convertToFormat(QImage::Format_RGB32);
}

void TMainForm::pbHSPaint(PaintBox*, QPainter& canvas) {
  if (!FHueSatBitmap) BuildHueSatBitmap();
  canvas.drawImage(QPoint(0, 0), hueSatScreenImage_);
  DrawMarker(canvas, MarkerPixel(state_.HueX()), MarkerPixel(state_.SatY()));
}

void TMainForm::pbVPaint(PaintBox*, QPainter& canvas) {
  if (!FValueBitmap) FValueBitmap = std::make_unique<Bgr24Image>(kFieldWidth, kFieldHeight);
  FillValueStrip(*FValueBitmap, state_.HueX(), state_.SatY());
  canvas.drawImage(QPoint(0, 0), AsQImage(*FValueBitmap), QRect(0, 0, kBarWidth, kFieldHeight));
  DrawMarker(canvas, kBarMarkerX, MarkerPixel(state_.ValY()));
}

void TMainForm::RepaintBoxes() {
  pbHS->repaint();
  pbV->repaint();
  AnnounceMarkers();
}

void TMainForm::pbHSMouseDown(PaintBox* sender, Qt::MouseButton, Qt::KeyboardModifiers shift, int x,
                              int y) {
  services_.confiner.Confine(sender);
  FDragging = true;
  // The pressed point is taken at once, exactly as a move to it.
  if (sender == pbV) {
    pbVMouseMove(sender, shift, x, y);
  } else {
    pbHSMouseMove(sender, shift, x, y);
  }
}

// Both moves repaint from the new markers before the fields and the swatch follow.
void TMainForm::pbHSMouseMove(PaintBox* sender, Qt::KeyboardModifiers, int x, int y) {
  if (!FDragging) return;
  // Where the display could not hold the pointer inside, a point may lie outside the
  // box; it must never become a hue beyond 358 or a fraction outside 0..1.
  const ShownColour shown = state_.UpdateFromMarkers(
      ClampIntoBox(x, sender->width()), ClampIntoBox(y, sender->height()), state_.ValY());
  RepaintBoxes();
  ShowColour(shown);
}

void TMainForm::pbVMouseMove(PaintBox* sender, Qt::KeyboardModifiers, int, int y) {
  if (!FDragging) return;
  const ShownColour shown =
      state_.UpdateFromMarkers(state_.HueX(), state_.SatY(), ClampIntoBox(y, sender->height()));
  pbV->repaint();
  AnnounceMarker(pbV);
  ShowColour(shown);
}

void TMainForm::pbHSMouseUp(PaintBox*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  services_.confiner.Release();
  FDragging = false;
}

}  // namespace picker
