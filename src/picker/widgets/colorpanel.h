// The colour swatch: a raised panel with a caption, filled with a colour value that it
// asks of its owner at each paint (all 32 bits); a system-colour reference is shown in the
// desktop's matching colour.
#pragma once

#include <QFrame>
#include <functional>

#include "colour/tcolor.h"

namespace picker {

class ColorPanel : public QFrame {
  Q_OBJECT

 public:
  ColorPanel(const QString& name, const QString& caption, std::function<TColor()> colour,
             QWidget* parent);

  // The colour shown, as the owner has it now.
  TColor Color() const { return colour_(); }
  // The owner's colour changed: paints it and tells assistive technology.
  void ColourChanged();

  // The window's key that opens the copy menu, in portable text (for assistive
  // technology, beside its action that emits menuRequested).
  void SetMenuShortcut(QString shortcut) { menuShortcut_ = std::move(shortcut); }
  const QString& MenuShortcut() const { return menuShortcut_; }
  // The window's key that starts a pick without a mouse button, in portable text; once
  // named, assistive technology is offered the action "Pick" beside it, which emits
  // pickRequested.
  void SetPickShortcut(QString shortcut) { pickShortcut_ = std::move(shortcut); }
  const QString& PickShortcut() const { return pickShortcut_; }
  // The window's key that opens the longer copy menu; once named, assistive technology
  // is offered the action "More forms" beside it, which emits moreFormsRequested.
  void SetMoreFormsShortcut(QString shortcut) { moreFormsShortcut_ = std::move(shortcut); }
  const QString& MoreFormsShortcut() const { return moreFormsShortcut_; }

 signals:
  // A press or release of a mouse button, in the swatch's client coordinates.
  void mouseDown(ColorPanel* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                 int y);
  void mouseUp(ColorPanel* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
               int y);
  // A move of the pointer while a button pressed on the swatch is held.
  void mouseMove(ColorPanel* sender, Qt::KeyboardModifiers shift, int x, int y);
  // The copy menu is asked for without a mouse (assistive technology's action).
  void menuRequested();
  // A pick is asked for without a mouse button (assistive technology's action).
  void pickRequested();
  // The longer copy menu is asked for without a mouse (assistive technology's action).
  void moreFormsRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QString caption_;
  std::function<TColor()> colour_;
  QString menuShortcut_;
  QString pickShortcut_;
  QString moreFormsShortcut_;
};

}  // namespace picker
