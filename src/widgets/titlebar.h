// A title bar of the program's own, for a window the desktop leaves without a frame (a
// Wayland compositor without server-side frames, where the toolkit's frame would offer
// minimise and maximise to windows of a fixed size): the window's title and a close
// button, nothing else.
#pragma once

#include <QWidget>

class QAbstractButton;

namespace picker {

class WindowFrames;

// At the top of its window, as wide as the window. It shows the window's title, cut at its
// end where it does not fit, and follows every change of it; its close button closes the
// window as the frame's would. A press on the bar moves the window (the compositor's own
// move); a double click does nothing. Object names "TitleBar" and "TitleBarClose".
class TitleBar : public QWidget {
  Q_OBJECT

 public:
  explicit TitleBar(QWidget* window);

  // The title as the bar draws it: cut at its end, with an ellipsis, to what fits.
  QString ShownTitle() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRect ButtonRect() const;
  QRect TitleRect() const;

  QAbstractButton* close_;
};

// Where a top-level window lays out its controls: the window itself where the desktop
// frames it, else a client area below a TitleBar, the toolkit asked for no frame of its
// own. Controls keep their places measured from the client area's corner either way; the
// window grows by the bar as it would by a frame. Made before the window first shows.
class ClientArea {
 public:
  ClientArea(QWidget* window, const WindowFrames& frames);

  // The parent of the window's controls (object name "ClientArea" when it is not the
  // window).
  QWidget* Widget() const { return client_; }
  // The bar's height; 0 where the desktop frames the window.
  int Top() const;
  // Fixes the window's size to a client area of `width` x `height` and the bar above it.
  void SetFixedSize(int width, int height);

 private:
  QWidget* window_;
  TitleBar* bar_ = nullptr;
  QWidget* client_;
};

}  // namespace picker
