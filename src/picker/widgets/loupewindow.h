// The loupe: a small frameless window beside the pick's hot spot that shows the screen's
// device pixels around it enlarged, the centre pixel framed, and the centre colour's
// texts under them. It bypasses the window manager, takes no focus, and tells assistive
// technology the centre colour as its name, a few times a second at most.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "picker/core/loupe.h"
#include "platform/core/screenblock.h"

class QTimer;

namespace picker {

class LoupeWindow : public QWidget {
  Q_OBJECT

 public:
  LoupeWindow();
  ~LoupeWindow() override;

  // Shows `block` with the loupe's top-left corner at `topLeft` (desktop coordinates).
  void ShowBlock(const PixelBlock& block, QPoint topLeft);
  // The colour the pixel under the hot spot is measured against (the current colour):
  // the third line and the accessible description tell their contrast. None, no line.
  void SetReference(std::optional<TColor> reference);
  // Hides the loupe; the spoken name starts afresh at the next show.
  void HideLoupe();
  // The magnification: how many device pixels the next ShowBlock shows, and how large.
  void SetZoom(const LoupeZoom& zoom);
  const LoupeZoom& Zoom() const { return zoom_; }

  // Button presses and moves of the pointer while the loupe holds it (a pick from the
  // keyboard).
  void SetOnPointer(std::function<void(Qt::MouseButton pressed)> handler) {
    onPointer_ = std::move(handler);
  }
  // Called with each name told to assistive technology, at the same pace, and the
  // contrast in words told with it (empty without a reference or a pixel).
  void SetOnTell(std::function<void(const QString& name, const QString& contrast)> handler) {
    onTell_ = std::move(handler);
  }

  // Milliseconds between two names told to assistive technology.
  static constexpr int kTellIntervalMs = 250;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void TellName();
  // The lines' texts, each in a font that fits it inside the border.
  void SetTexts(std::array<QString, kLoupeTextLines> texts);
  // The squares and their border: what a move repaints when the texts stay.
  QRect GridRect() const;

  LoupeZoom zoom_;
  // The zoom the window was last painted whole for.
  LoupeZoom paintedZoom_;
  // The squares as painted, at their drawn size, and the block and zoom they show.
  QImage shown_;
  PixelBlock filledBlock_;
  LoupeZoom filledZoom_;
  std::array<QString, kLoupeTextLines> texts_;
  // Each line's font: the loupe's, smaller where a line would not fit its width.
  std::array<QFont, kLoupeTextLines> lineFonts_;
  std::optional<TColor> reference_;
  // The centre colour the texts were made for: an unchanged one keeps them.
  std::optional<TColor> textsCentre_;
  QColor frame_;
  // The colour the spoken name is about, once one is.
  bool named_ = false;
  TColor namedColour_ = kNoPixel;
  TellThrottle throttle_{kTellIntervalMs};
  QTimer* tellTimer_;
  QElapsedTimer clock_;
  std::function<void(Qt::MouseButton)> onPointer_;
  std::function<void(const QString&, const QString&)> onTell_;
};

}  // namespace picker
