// One output's captured picture shown full-screen on that output, drawn 1:1 in device
// pixels, so that the desktop looks frozen while the user aims over it (where no program
// may read the screen live). It draws the program's own cross-hair on the aimed pixel and
// tells its owner where the pointer is over it; the owner decides what a position means.
#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

#include "picker/core/frozenpicture.h"
#include "platform/services.h"

class QScreen;

namespace picker {

class FrozenScreen : public QWidget {
 public:
  // What the pointer did over the picture, at `at` (the window's logical coordinates,
  // with fractions).
  struct PointerEvent {
    enum class Kind { kEnter, kMove, kPress, kRelease, kWheel } kind;
    QPointF at;
    Qt::MouseButton button = Qt::NoButton;  // kPress, kRelease
    int wheelSteps = 0;                     // kWheel: notches, positive away from the user
  };
  using OnPointer = std::function<void(FrozenScreen& screen, const PointerEvent& event)>;

  // Shows nothing until ShowOn.
  FrozenScreen(CapturedOutput output, OnPointer onPointer);
  ~FrozenScreen() override;

  // Shows the picture full-screen on `screen` (the output it was captured from).
  // `bypassManager` where the window manager would not show it there (see
  // WindowFrames::ManagerTilesFullScreenWindows).
  void ShowOn(QScreen* screen, bool bypassManager = false);

  // The device pixel of the picture under a position over the window.
  Point PixelAt(QPointF at) const;
  // The device pixel under a position on the desktop (the toolkit's global coordinates),
  // or nothing off this output.
  std::optional<Point> PixelAtDesktop(QPoint at) const;
  // The window's logical point at the top-left corner of a device pixel.
  QPoint LogicalOf(Point pixel) const;
  FrozenPicture Picture() const;
  const QString& ScreenName() const { return screenName_; }

  // Draws the cross-hair on `pixel`, or none; only the regions it leaves and enters are
  // drawn again.
  void SetCrossHair(std::optional<Point> pixel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QRect CrossHairRect(Point pixel) const;

  QString screenName_;
  QRect area_;      // where the toolkit has the output
  QImage picture_;  // Format_RGB32
  OnPointer onPointer_;
  std::optional<Point> crossHair_;
  int wheelRest_ = 0;  // eighths of a degree toward the next notch
};

}  // namespace picker
