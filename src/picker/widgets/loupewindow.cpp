#include "picker/widgets/loupewindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "colour/spokencolour.h"
#include "widgets/qtcolour.h"

namespace picker {

namespace {

// Where the screen gave no pixel (beyond the edge of the pointer's screen).
const QColor kNoPixelColor(128, 128, 128);

}  // namespace

LoupeWindow::LoupeWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus),
      pixels_(kLoupeSpan, kLoupeSpan, QImage::Format_RGB32),
      tellTimer_(new QTimer(this)) {
  setObjectName("Loupe");
  setWindowTitle("Loupe");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(kLoupeWidth, kLoupeHeight);
  setMouseTracking(true);
  QFont font;
  font.setPixelSize(11);
  setFont(font);
  tellTimer_->setSingleShot(true);
  connect(tellTimer_, &QTimer::timeout, this, [this] {
    throttle_.Fired(clock_.elapsed());
    TellName();
  });
  clock_.start();
}

LoupeWindow::~LoupeWindow() = default;

void LoupeWindow::SetZoom(const LoupeZoom& zoom) {
  zoom_ = zoom;
}

void LoupeWindow::ShowBlock(const PixelBlock& block, QPoint topLeft) {
  const int radius = zoom_.radius;
  if (pixels_.width() != zoom_.Span()) {
    pixels_ = QImage(zoom_.Span(), zoom_.Span(), QImage::Format_RGB32);
  }
  for (int dy = -radius; dy <= radius; ++dy) {
    auto* line = reinterpret_cast<QRgb*>(pixels_.scanLine(dy + radius));
    for (int dx = -radius; dx <= radius; ++dx) {
      const bool inBlock =
          dx >= -block.radius && dx <= block.radius && dy >= -block.radius && dy <= block.radius;
      const TColor color = inBlock ? block.At(dx, dy) : kNoPixel;
      line[dx + radius] = color == kNoPixel ? kNoPixelColor.rgb() : QRgbOf(color);
    }
  }
  const TColor centre = block.Centre();
  if (centre == kNoPixel) {
    texts_ = {QStringLiteral("-"), QStringLiteral("off the screen")};
    frame_ = Qt::black;
  } else {
    const std::array<std::string, 2> texts = LoupeTexts(centre);
    texts_ = {QString::fromStdString(texts[0]), QString::fromStdString(texts[1])};
    frame_ = QColorOf(LoupeFrameColor(centre));
  }
  if (pos() != topLeft) move(topLeft);
  update();
  if (!isVisible()) show();
  if (!named_ || centre != namedColour_) {
    named_ = true;
    namedColour_ = centre;
    switch (throttle_.Changed(clock_.elapsed())) {
      case TellThrottle::Action::kTellNow:
        TellName();
        break;
      case TellThrottle::Action::kTellLater:
        tellTimer_->start(static_cast<int>(throttle_.DueIn(clock_.elapsed())));
        break;
      case TellThrottle::Action::kWaiting:
        break;
    }
  }
}

void LoupeWindow::HideLoupe() {
  tellTimer_->stop();
  throttle_.Reset();
  named_ = false;
  hide();
}

void LoupeWindow::TellName() {
  // Made here, a few times a second at most: the nearest colour name takes a while.
  const TColor c = namedColour_;
  const QString name =
      c == kNoPixel ? QStringLiteral("No pixel: the pointer is off the screen")
                    : QString::fromStdString(SpokenColourValue({RedOf(c), GreenOf(c), BlueOf(c)}));
  // Setting the name tells assistive technology that it changed.
  setAccessibleName(name);
  if (onTell_) onTell_(name);
}

void LoupeWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  // Nearest-neighbour scaling: every device pixel a square of its own colour.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const Rect first = LoupeCellRect(-zoom_.radius, -zoom_.radius, zoom_);
  const int grid = zoom_.Span() * zoom_.cell;
  painter.drawImage(QRect(first.left, first.top, grid, grid), pixels_);
  const Rect c = LoupeCellRect(0, 0, zoom_);
  painter.fillRect(c.left, c.top, c.width, 1, frame_);
  painter.fillRect(c.left, c.Bottom() - 1, c.width, 1, frame_);
  painter.fillRect(c.left, c.top, 1, c.height, frame_);
  painter.fillRect(c.Right() - 1, c.top, 1, c.height, frame_);
  const QRect text(kLoupeBorder, kLoupeWidth, kLoupeWidth - 2 * kLoupeBorder, 2 * kLoupeTextLine);
  painter.fillRect(text, Qt::white);
  painter.setPen(Qt::black);
  painter.drawText(text.adjusted(0, 0, 0, -kLoupeTextLine), Qt::AlignCenter, texts_[0]);
  painter.drawText(text.adjusted(0, kLoupeTextLine, 0, 0), Qt::AlignCenter, texts_[1]);
}

void LoupeWindow::mousePressEvent(QMouseEvent* event) {
  if (onPointer_) onPointer_(event->button());
}

void LoupeWindow::mouseMoveEvent(QMouseEvent*) {
  if (onPointer_) onPointer_(Qt::NoButton);
}

}  // namespace picker
