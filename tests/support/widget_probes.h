// Reading a shown window as the user sees it: what a widget has on the screen (never a
// fresh paint), how often it painted, the cursor over the windows, and the popup or modal
// box that a call opens and waits for.
#pragma once

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace picker::testing {

// The pixels `widget` shows on the screen, once the paints already asked for have run.
// Read from its window's surface rather than painted afresh (as QWidget::grab would), so
// a change that was drawn but never asked to show leaves the old pixels.
inline QImage OnScreen(QWidget* widget) {
  QCoreApplication::sendPostedEvents();
  QApplication::processEvents();
  QWidget* window = widget->window();
  const QPoint at = widget->mapTo(window, QPoint(0, 0));
  return window->screen()
      ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
      .toImage();
}

// The program's top-level window of that object name, if one exists.
inline QWidget* TopLevelNamed(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == name) return window;
  }
  return nullptr;
}

// The texts a widget draws when it paints, in the order it draws them.
class DrawnTexts : public QPaintDevice {
 public:
  explicit DrawnTexts(QWidget* widget) : size_(widget->size()) { widget->render(this); }
  const QStringList& Texts() const { return engine_.texts; }
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(metric);
    }
  }

 private:
  // Notes the texts and draws nothing.
  class Recorder : public QPaintEngine {
   public:
    Recorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // The base engine's two polygon overloads call each other: a widget that draws a line
    // or a shape would never return.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
    QStringList texts;
  };
  QSize size_;
  mutable Recorder engine_;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// The cursor shown over every window of the program; Qt::BitmapCursor when none is set.
inline Qt::CursorShape ScreenCursor() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor ? cursor->shape() : Qt::BitmapCursor;
}

// Runs `action` with the first popup or modal widget of type T that shows up while
// `trigger` runs (the menu and the message box block `trigger` until they close).
template <typename T>
bool WhileShown(const std::function<void()>& trigger, const std::function<void(T*)>& action) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* shown = QApplication::activePopupWidget();
    if (!shown) shown = QApplication::activeModalWidget();
    if (auto* widget = qobject_cast<T*>(shown); widget && widget->isVisible()) {
      poll.stop();
      seen = true;
      action(widget);
    }
  });
  poll.start();
  trigger();
  poll.stop();
  return seen;
}

}  // namespace picker::testing
