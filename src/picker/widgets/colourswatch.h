// The colour swatch: a raised box with a caption, filled with the colour it is shown (all
// 32 bits); a system-colour reference is shown in the desktop's matching colour. What
// assistive technology may do with it is given by its owner as a list of actions.
#pragma once

#include <QFrame>
#include <functional>
#include <optional>
#include <vector>

#include "colour/tcolor.h"

namespace picker {

// An action assistive technology is offered on the swatch.
struct SwatchAction {
  QString name;         // as assistive technology lists it
  QString description;  // empty: the toolkit's own words for a standard action
  QString shortcut;     // the window's key that does the same, in portable text
  std::function<void()> run;
};

class ColourSwatch : public QFrame {
  Q_OBJECT

 public:
  ColourSwatch(const QString& name, const QString& caption, QWidget* parent);

  // The colour shown.
  TColor Colour() const { return colour_; }
  // Shows `colour` and tells assistive technology; an unchanged colour does nothing.
  void Show(TColor colour);

  // The actions assistive technology is offered, in order; each runs after the request
  // that asked for it has returned.
  void SetActions(std::vector<SwatchAction> actions) { actions_ = std::move(actions); }
  const std::vector<SwatchAction>& Actions() const { return actions_; }

 signals:
  // A press or release of a mouse button, in the swatch's client coordinates.
  void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
  void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
  // A move of the pointer while a button pressed on the swatch is held, to `global` on
  // the desktop (logical pixels, unrounded).
  void mouseMove(Qt::KeyboardModifiers shift, QPointF global);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Whether the style's frame covers every pixel outside the contents whatever lies
  // below it: then a new colour repaints the contents only and the frame is kept.
  bool FrameHidesFill();

  // The answer of FrameHidesFill for one scale.
  struct FrameCheck {
    qreal scale;
    bool hidesFill;
  };

  QString caption_;
  std::optional<FrameCheck> frameCheck_;
  TColor colour_ = clBtnFace;
  std::vector<SwatchAction> actions_;
};

}  // namespace picker
