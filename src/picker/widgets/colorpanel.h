// The colour swatch: a raised panel with a caption, filled with a colour value. It keeps
// the value exactly as written (all 32 bits); a system-colour reference is shown in
// the desktop's matching colour.
#pragma once

#include <QFrame>
#include <functional>

#include "colour/colortexts.h"
#include "picker/core/fields.h"

namespace picker {

class ColorPanel : public QFrame, public ColorHolder {
  Q_OBJECT

 public:
  using MouseHandler =
      std::function<void(ColorPanel* sender, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)>;
  using MoveHandler = std::function<void(ColorPanel* sender, Qt::KeyboardModifiers)>;

  ColorPanel(const QString& name, const QString& caption, QWidget* parent);

  TColor Color() const override { return color_; }
  void SetColor(TColor color) override;

  void SetOnMouseDown(MouseHandler handler) { onMouseDown_ = std::move(handler); }
  void SetOnMouseUp(MouseHandler handler) { onMouseUp_ = std::move(handler); }
  // Moves of the pointer while a button pressed on the swatch is held.
  void SetOnMouseMove(MoveHandler handler) { onMouseMove_ = std::move(handler); }

  // Opens the copy menu without a mouse (the accessible action); `shortcut` names the
  // window's key for the same, in portable text.
  void SetOnMenuRequest(std::function<void()> handler, QString shortcut) {
    onMenuRequest_ = std::move(handler);
    menuShortcut_ = std::move(shortcut);
  }
  const std::function<void()>& OnMenuRequest() const { return onMenuRequest_; }
  const QString& MenuShortcut() const { return menuShortcut_; }

  // Starts a pick without a mouse button (the accessible action "Pick"); `shortcut` names
  // the window's key for the same.
  void SetOnPickRequest(std::function<void()> handler, QString shortcut) {
    onPickRequest_ = std::move(handler);
    pickShortcut_ = std::move(shortcut);
  }
  const std::function<void()>& OnPickRequest() const { return onPickRequest_; }
  const QString& PickShortcut() const { return pickShortcut_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QString caption_;
  TColor color_;
  MouseHandler onMouseDown_, onMouseUp_;
  MoveHandler onMouseMove_;
  std::function<void()> onMenuRequest_;
  QString menuShortcut_;
  std::function<void()> onPickRequest_;
  QString pickShortcut_;
};

// The desktop's colours standing in for the system colours a reference can name.
SystemColors DesktopSystemColors();

// The colour a TColor shows on this desktop: plain RGB values as they are, system
// colour references through the desktop's colours.
QColor ToQColor(TColor color);

}  // namespace picker
