#include "picker/widgets/loupewindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <utility>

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
  const int cell = zoom_.cell;
  const int grid = zoom_.Span() * cell;
  // The squares are filled at their drawn size, so a paint copies them without scaling,
  // and only when the block or the zoom changed.
  const bool squaresChanged = shown_.isNull() || zoom_ != filledZoom_ ||
                              block.radius != filledBlock_.radius ||
                              block.pixels != filledBlock_.pixels;
  if (squaresChanged) {
    if (shown_.width() != grid) shown_ = QImage(grid, grid, QImage::Format_RGB32);
    for (int dy = -radius; dy <= radius; ++dy) {
      const int top = (dy + radius) * cell;
      auto* line = reinterpret_cast<QRgb*>(shown_.scanLine(top));
      for (int dx = -radius; dx <= radius; ++dx) {
        const bool inBlock =
            dx >= -block.radius && dx <= block.radius && dy >= -block.radius && dy <= block.radius;
        const TColor color = inBlock ? block.At(dx, dy) : kNoPixel;
        const QRgb rgb = color == kNoPixel ? kNoPixelColor.rgb() : QRgbOf(color);
        std::fill_n(line + (dx + radius) * cell, cell, rgb);
      }
      for (int y = 1; y < cell; ++y) {
        std::memcpy(shown_.scanLine(top + y), line, static_cast<std::size_t>(grid) * sizeof(QRgb));
      }
    }
    filledBlock_ = block;
    filledZoom_ = zoom_;
  }
  const TColor centre = block.Centre();
  // The texts are made again only for another centre colour.
  bool textsChanged = false;
  bool frameChanged = false;
  if (!textsMade_ || centre != textsCentre_) {
    std::array<QString, 2> texts;
    QColor frame;
    if (centre == kNoPixel) {
      texts = {QStringLiteral("-"), QStringLiteral("off the screen")};
      frame = Qt::black;
    } else {
      const std::array<std::string, 2> lines = LoupeTexts(centre);
      texts = {QString::fromStdString(lines[0]), QString::fromStdString(lines[1])};
      frame = QColorOf(LoupeFrameColor(centre));
    }
    textsChanged = texts != texts_;
    frameChanged = frame != frame_;
    texts_ = std::move(texts);
    frame_ = frame;
    textsMade_ = true;
    textsCentre_ = centre;
  }
  // Only what changed is painted again: the texts' lines are the costly part.
  if (textsChanged || zoom_ != paintedZoom_) {
    update();
  } else if (squaresChanged || frameChanged) {
    update(GridRect());
  }
  paintedZoom_ = zoom_;
  if (pos() != topLeft) move(topLeft);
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

QRect LoupeWindow::GridRect() const {
  return QRect(0, 0, kLoupeWidth, kLoupeWidth);
}

void LoupeWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::black);
  const Rect first = LoupeCellRect(-zoom_.radius, -zoom_.radius, zoom_);
  painter.drawImage(QPoint(first.left, first.top), shown_);
  const Rect c = LoupeCellRect(0, 0, zoom_);
  painter.fillRect(c.left, c.top, c.width, 1, frame_);
  painter.fillRect(c.left, c.Bottom() - 1, c.width, 1, frame_);
  painter.fillRect(c.left, c.top, 1, c.height, frame_);
  painter.fillRect(c.Right() - 1, c.top, 1, c.height, frame_);
  const QRect text(kLoupeBorder, kLoupeWidth, kLoupeWidth - 2 * kLoupeBorder, 2 * kLoupeTextLine);
  if (!event->rect().intersects(text)) return;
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
