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
  lineFonts_.fill(font);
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
  // The texts and the frame change only with the centre colour (or the reference).
  bool textsChanged = false;
  bool frameChanged = false;
  if (textsCentre_ != centre) {
    textsCentre_ = centre;
    std::array<QString, kLoupeTextLines> shown;
    QColor frame;
    if (centre == kNoPixel) {
      shown = {QStringLiteral("-"), QStringLiteral("off the screen"), QString()};
      frame = Qt::black;
    } else {
      const auto texts = LoupeTexts(centre, reference_);
      for (std::size_t line = 0; line < texts.size(); ++line) {
        shown[line] = QString::fromStdString(texts[line]);
      }
      frame = QColorOf(LoupeFrameColor(centre));
    }
    textsChanged = shown != texts_;
    frameChanged = frame != frame_;
    SetTexts(std::move(shown));
    frame_ = frame;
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

void LoupeWindow::SetTexts(std::array<QString, kLoupeTextLines> texts) {
  constexpr int kTextWidth = kLoupeWidth - 2 * kLoupeBorder;
  constexpr int kSmallestPixels = 8;
  for (std::size_t line = 0; line < texts.size(); ++line) {
    if (texts[line] == texts_[line]) continue;
    // A long contrast line ("4.49:1 AA large · Lc -88") is drawn smaller, never cut.
    QFont fitting = font();
    while (fitting.pixelSize() > kSmallestPixels &&
           QFontMetrics(fitting).horizontalAdvance(texts[line]) > kTextWidth) {
      fitting.setPixelSize(fitting.pixelSize() - 1);
    }
    lineFonts_[line] = fitting;
    texts_[line] = std::move(texts[line]);
  }
}

void LoupeWindow::SetReference(std::optional<TColor> reference) {
  if (reference == reference_) return;
  reference_ = reference;
  // The next block shows and tells the new contrast.
  textsCentre_.reset();
  named_ = false;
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
  // The contrast goes with the name, as its description, ready before the name changes.
  const QString contrast =
      c == kNoPixel ? QString() : QString::fromStdString(LoupeContrastWords(c, reference_));
  setAccessibleDescription(contrast);
  // Setting the name tells assistive technology that it changed.
  setAccessibleName(name);
  if (onTell_) onTell_(name, contrast);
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
  const QRect text(kLoupeBorder, kLoupeWidth, kLoupeWidth - 2 * kLoupeBorder,
                   kLoupeTextLines * kLoupeTextLine);
  if (!event->rect().intersects(text)) return;
  painter.fillRect(text, Qt::white);
  painter.setPen(Qt::black);
  for (int line = 0; line < kLoupeTextLines; ++line) {
    painter.setFont(lineFonts_[line]);
    painter.drawText(
        QRect(text.left(), text.top() + line * kLoupeTextLine, text.width(), kLoupeTextLine),
        Qt::AlignCenter, texts_[line]);
  }
}

void LoupeWindow::mousePressEvent(QMouseEvent* event) {
  if (onPointer_) onPointer_(event->button());
}

void LoupeWindow::mouseMoveEvent(QMouseEvent*) {
  if (onPointer_) onPointer_(Qt::NoButton);
}

}  // namespace picker
