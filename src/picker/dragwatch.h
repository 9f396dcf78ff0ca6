// Notices that a drag has lost the pointer: the desktop, the window manager or another
// program took it while the button was held, and the release will never reach the
// program. Without this the drag would go on, and the colour would follow a pointer that
// no button holds. A drag is taken as lost when
// - the display says the left button is up, and still no release has arrived half a
//   second later (X11, asked ten times a second during a left drag);
// - a move reaches the program with the drag's button up (every platform);
// - the window is deactivated, hidden or minimised (where the drag shows windows of the
//   program's own that take the focus: no window of the program has it, a moment later).
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace picker {

class ScreenReader;

class DragWatch : public QObject {
 public:
  // Watches drags in the top-level window of `window` (a widget inside it will do).
  DragWatch(ScreenReader& screen, QWidget* window);
  ~DragWatch() override;

  // From a press of `button`: `lost` runs once if the drag loses the pointer before Stop.
  // `focusMayPass`: the focus may pass to another window of the program (the drag shows
  // one), and only its loss to another program loses the drag.
  void Start(Qt::MouseButton button, std::function<void()> lost, bool focusMayPass = false);
  // At the release, or when the drag ends otherwise.
  void Stop();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Poll();
  void Lose();

  ScreenReader& screen_;
  QWidget* window_;
  QTimer poll_;
  QTimer confirm_;
  QTimer focusSettle_;
  bool focusMayPass_ = false;
  std::function<void()> lost_;
  Qt::MouseButton button_ = Qt::LeftButton;
};

}  // namespace picker
