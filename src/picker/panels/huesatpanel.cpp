#include "picker/panels/huesatpanel.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "colour/spokencolour.h"
#include "picker/dragwatch.h"
#include "picker/panels/huesatpanel_accessible.h"
#include "picker/widgets/confinablebox.h"
#include "picker/widgets/paintbox.h"
#include "picker/widgets/windowclipping.h"
#include "platform/services.h"

namespace picker {

namespace {

// The strip's place in the window, below the fields, and its boxes' frames inside it.
constexpr QRect kPanelRect(0, 112, 220, 104);
constexpr QRect kFieldFrameRect(1, 1, 182, 102);
constexpr QRect kBarFrameRect(193, 1, 26, 102);

QImage AsQImage(const Bgr24Image& image) {
  return QImage(image.Bits(), image.Width(), image.Height(), image.Stride(), QImage::Format_BGR888);
}

QFrame* MakeSunkenFrame(const QString& name, QWidget* parent, QRect geometry) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setLineWidth(1);
  frame->setGeometry(geometry);
  frame->setFocusPolicy(Qt::NoFocus);
  return frame;
}

QRect ToQRect(const PixelRect& r) {
  return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

// Draws the cross-hair centred on (x, y), cut off by the canvas's edges.
void DrawMarker(QPainter& canvas, int x, int y) {
  for (const MarkerArm& arm : MarkerArms(x, y)) {
    canvas.fillRect(ToQRect(SegmentPixels(arm.x, arm.y, arm.dx, arm.dy)), canvas.pen().color());
  }
}

// Asks `box` to draw the marker's old and new places again, if it moved.
void RedrawMovedMarker(QWidget* box, QPoint from, QPoint to) {
  if (from == to) return;
  box->update(ToQRect(MarkerBounds(from.x(), from.y())));
  box->update(ToQRect(MarkerBounds(to.x(), to.y())));
}

void TellDescriptionChanged(QWidget* box) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(box, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

HueSatPanel::HueSatPanel(const PickerState& state, Services& services, QWidget* window)
    : QFrame(window),
      state_(state),
      services_(services),
      dragWatch_(new DragWatch(services.screen, window)),
      shown_{state.HueX(), state.SatY(), state.ValY()} {
  // Before any part exists: an interface is made at a part's first event and kept.
  InstallHueSatAccessibility();
  setObjectName("Panel4");
  setFrameStyle(QFrame::NoFrame);
  setGeometry(kPanelRect);
  setFocusPolicy(Qt::NoFocus);
  fieldFrame_ = MakeSunkenFrame("Panel1", this, kFieldFrameRect);
  field_ = new PaintBox("pbHS", fieldFrame_);
  field_->setGeometry(1, 1, kFieldWidth, kFieldHeight);
  barFrame_ = MakeSunkenFrame("Panel2", this, kBarFrameRect);
  bar_ = new PaintBox("pbV", barFrame_);
  bar_->setGeometry(1, 1, kBarWidth, kFieldHeight);
  field_->setAccessibleName(QStringLiteral("Hue and saturation field"));
  bar_->setAccessibleName(QStringLiteral("Value bar"));

  connect(field_, &PaintBox::paint, this, [this](PaintBox*, QPainter& c) { PaintField(c); });
  connect(bar_, &PaintBox::paint, this, [this](PaintBox*, QPainter& c) { PaintBar(c); });
  for (PaintBox* box : {field_, bar_}) {
    box->setFocusPolicy(Qt::NoFocus);
    connect(box, &PaintBox::mouseDown, this,
            [this](PaintBox* b, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
              Press(b, button, x, y);
            });
    connect(box, &PaintBox::mouseMove, this,
            [this](PaintBox* b, Qt::KeyboardModifiers, int x, int y) { Move(b, x, y); });
    connect(box, &PaintBox::mouseUp, this, [this] { Release(); });
  }
  WatchClipping(window, {this});
}

HueSatPanel::~HueSatPanel() = default;

void HueSatPanel::MakeConfinable() {
  for (PaintBox* box : {field_, bar_}) MakeBoxConfinable(services_.confiner, box);
}

void HueSatPanel::PaintField(QPainter& canvas) {
  if (!fieldImage_) {
    fieldImage_ = std::make_unique<Bgr24Image>(kFieldWidth, kFieldHeight);
    FillHueSatImage(*fieldImage_);
    fieldScreenImage_ = AsQImage(*fieldImage_).convertToFormat(QImage::Format_RGB32);
  }
  canvas.drawImage(QPoint(0, 0), fieldScreenImage_);
  DrawMarker(canvas, MarkerPixel(state_.HueX()), MarkerPixel(state_.SatY()));
}

void HueSatPanel::PaintBar(QPainter& canvas) {
  if (barImage_.isNull()) barImage_ = QImage(kBarWidth, kFieldHeight, QImage::Format_RGB32);
  // A drag along the bar changes only its marker.
  if (state_.HueX() != barHueX_ || state_.SatY() != barSatY_) {
    const std::array<StripColour, kFieldHeight> colours =
        ValueStripColours(state_.HueX(), state_.SatY());
    for (int y = 0; y < kFieldHeight; ++y) {
      const StripColour& c = colours[static_cast<std::size_t>(y)];
      auto* row = reinterpret_cast<QRgb*>(barImage_.scanLine(y));
      std::fill_n(row, kBarWidth, qRgb(c.r, c.g, c.b));
    }
    barHueX_ = state_.HueX();
    barSatY_ = state_.SatY();
  }
  canvas.drawImage(QPoint(0, 0), barImage_);
  DrawMarker(canvas, kBarMarkerX, MarkerPixel(state_.ValY()));
}

void HueSatPanel::Show(const PickerState& state) {
  const Shown was = std::exchange(shown_, {state.HueX(), state.SatY(), state.ValY()});
  const bool fieldMoved = was.hueX != shown_.hueX || was.satY != shown_.satY;
  const bool barMoved = was.valY != shown_.valY;
  RedrawMovedMarker(field_, {MarkerPixel(was.hueX), MarkerPixel(was.satY)},
                    {MarkerPixel(shown_.hueX), MarkerPixel(shown_.satY)});
  // The bar's colours follow the field's marker; along the bar only its marker moves.
  if (fieldMoved) {
    bar_->update();
  } else {
    RedrawMovedMarker(bar_, {kBarMarkerX, MarkerPixel(was.valY)},
                      {kBarMarkerX, MarkerPixel(shown_.valY)});
  }
  if (fieldMoved) TellDescriptionChanged(field_);
  if (barMoved) TellDescriptionChanged(bar_);
}

QString HueSatPanel::MarkerDescription(const PaintBox* box) const {
  if (box == field_) {
    return QString::fromStdString(SpokenHueSaturation(state_.HueX() * 2, 100 - state_.SatY()));
  }
  return QString::fromStdString(SpokenValue(100 - state_.ValY()));
}

void HueSatPanel::Press(PaintBox* box, Qt::MouseButton button, int x, int y) {
  services_.confiner.Confine(box);
  dragging_ = true;
  // A drag whose pointer is taken away ends as a release where the pointer last was.
  dragWatch_->Start(button, [this] { Release(); });
  // The pressed point is taken at once, exactly as a move to it.
  Move(box, x, y);
}

void HueSatPanel::Move(PaintBox* box, int x, int y) {
  if (!dragging_) return;
  // Where the display could not hold the pointer inside, a point may lie outside the
  // box; it must never become a hue beyond 358 or a fraction outside 0..1.
  if (box == bar_) {
    emit markersMoved(state_.HueX(), state_.SatY(), ClampIntoBox(y, box->height()));
  } else {
    emit markersMoved(ClampIntoBox(x, box->width()), ClampIntoBox(y, box->height()), state_.ValY());
  }
}

void HueSatPanel::Release() {
  dragWatch_->Stop();
  services_.confiner.Release();
  if (!dragging_) return;
  dragging_ = false;
  emit dragEnded();
}

}  // namespace picker
