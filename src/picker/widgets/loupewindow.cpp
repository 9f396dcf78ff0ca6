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
  // The texts and the frame change only with the centre colour.
  if (textsCentre_ != centre) {
    textsCentre_ = centre;
    if (centre == kNoPixel) {
      SetTexts({QStringLiteral("-"), QStringLiteral("off the screen"), QString()});
      frame_ = Qt::black;
    } else {
      const auto texts = LoupeTexts(centre, reference_);
      std::array<QString, kLoupeTextLines> shown;
      for (std::size_t line = 0; line < texts.size(); ++line) {
        shown[line] = QString::fromStdString(texts[line]);
      }
      SetTexts(std::move(shown));
      frame_ = QColorOf(LoupeFrameColor(centre));
    }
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
  setAccessibleDescription(
      c == kNoPixel ? QString() : QString::fromStdString(LoupeContrastWords(c, reference_)));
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
  const QRect text(kLoupeBorder, kLoupeWidth, kLoupeWidth - 2 * kLoupeBorder,
                   kLoupeTextLines * kLoupeTextLine);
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
