#include "widgets/titlebar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "platform/services.h"

namespace picker {

namespace {

constexpr int kMinBarHeight = 24;
constexpr int kTextMargin = 8;   // between the bar's edges (or the button) and the title
constexpr int kButtonInset = 3;  // around the close button

// The desktop's own font for the title, bold: not the window's font, which its controls
// inherit. Each property is set, so that none comes from the window.
QFont TitleFont() {
  QFont font = QGuiApplication::font();
  font.setFamily(font.family());
  if (font.pixelSize() > 0) {
    font.setPixelSize(font.pixelSize());
  } else {
    font.setPointSizeF(font.pointSizeF());
  }
  font.setBold(true);
  font.setItalic(false);
  font.setUnderline(false);
  return font;
}

// A plain cross in the title's colour, on a shade that shows where the pointer is.
class CloseButton : public QAbstractButton {
 public:
  explicit CloseButton(QWidget* parent) : QAbstractButton(parent) { setAttribute(Qt::WA_Hover); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse()) {
      painter.fillRect(rect(), palette().color(QPalette::Window).darker(isDown() ? 150 : 130));
    }
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
    const QRectF cross =
        QRectF(rect()).adjusted(width() * 0.3, height() * 0.3, -width() * 0.3, -height() * 0.3);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
  }
};

}  // namespace

TitleBar::TitleBar(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("TitleBar"));
  setFont(TitleFont());
  setAutoFillBackground(false);
  setFixedHeight(std::max(kMinBarHeight, fontMetrics().height() + 8));
  close_ = new CloseButton(this);
  close_->setObjectName(QStringLiteral("TitleBarClose"));
  // The keyboard's focus chain stays the window's controls'.
  close_->setFocusPolicy(Qt::NoFocus);
  close_->setAccessibleName(QStringLiteral("Close"));
  close_->setToolTip(QStringLiteral("Close"));
  connect(close_, &QAbstractButton::clicked, window, &QWidget::close);
  window->installEventFilter(this);
  setGeometry(0, 0, window->width(), height());
  close_->setGeometry(ButtonRect());
}

QString TitleBar::ShownTitle() const {
  return fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, TitleRect().width());
}

QRect TitleBar::ButtonRect() const {
  const int side = height() - 2 * kButtonInset;
  return QRect(width() - kButtonInset - side, kButtonInset, side, side);
}

QRect TitleBar::TitleRect() const {
  return QRect(kTextMargin, 0, std::max(0, ButtonRect().left() - 2 * kTextMargin), height());
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window()) {
    if (event->type() == QEvent::WindowTitleChange) {
      setAccessibleName(window()->windowTitle());
      update();
    } else if (event->type() == QEvent::ActivationChange) {
      update();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TitleBar::resizeEvent(QResizeEvent* event) {
  close_->setGeometry(ButtonRect());
  QWidget::resizeEvent(event);
}

void TitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The palette's own colours, a shade off the window's face so that the bar stands out,
  // and a line where the client area begins.
  painter.fillRect(rect(), palette().color(QPalette::Window).darker(112));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);
  painter.setPen(palette().color(window()->isActiveWindow() ? QPalette::Active : QPalette::Inactive,
                                 QPalette::WindowText));
  painter.drawText(TitleRect(), Qt::AlignCenter | Qt::TextSingleLine, ShownTitle());
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  // The compositor moves the window while the button stays down, as by a frame.
  if (QWindow* handle = window()->windowHandle()) handle->startSystemMove();
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
  // A frame would maximise the window here; these windows keep their size and place.
  event->accept();
}

ClientArea::ClientArea(QWidget* window, const WindowFrames& frames)
    : window_(window), client_(window) {
  if (!frames.ProgramDrawsTitleBar()) return;
  // The toolkit drops the frameless hint from a window that asks for a title or buttons.
  const Qt::WindowFlags frameParts = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint;
  window->setWindowFlags((window->windowFlags() & ~frameParts) | Qt::FramelessWindowHint);
  bar_ = new TitleBar(window);
  client_ = new QWidget(window);
  client_->setObjectName(QStringLiteral("ClientArea"));
  client_->move(0, bar_->height());
}

int ClientArea::Top() const {
  return bar_ ? bar_->height() : 0;
}

void ClientArea::SetFixedSize(int width, int height) {
  if (bar_) {
    bar_->resize(width, bar_->height());
    client_->resize(width, height);
  }
  window_->setFixedSize(width, height + Top());
}

}  // namespace picker
