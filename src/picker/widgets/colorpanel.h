// The colour swatch: a raised panel with a caption, filled with a colour value. It keeps
// the value exactly as written (all 32 bits); a system-colour reference is shown in
// the desktop's matching colour.
#pragma once

#include <QFrame>

#include "colour/tcolor.h"

namespace picker {

class ColorPanel : public QFrame {
  Q_OBJECT

 public:
  ColorPanel(const QString& name, const QString& caption, QWidget* parent);

  TColor Color() const { return color_; }
  void SetColor(TColor color);

  // The window's key that opens the copy menu, in portable text (for assistive
  // technology, beside its action that emits menuRequested).
  void SetMenuShortcut(QString shortcut) { menuShortcut_ = std::move(shortcut); }
  const QString& MenuShortcut() const { return menuShortcut_; }

 signals:
  // A press or release of a mouse button, in the swatch's client coordinates.
  void mouseDown(ColorPanel* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                 int y);
  void mouseUp(ColorPanel* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
               int y);
  // The copy menu is asked for without a mouse (assistive technology's action).
  void menuRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QString caption_;
  TColor color_;
  QString menuShortcut_;
};

}  // namespace picker
