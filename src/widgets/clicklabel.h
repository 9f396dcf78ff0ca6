// A label that reports a click: press and release of the left button on it. A double
// click is one click and one double click: its second press does not click again.
// Given a focus policy, it takes the keyboard focus without drawing it and without
// handling keys: assistive technology hears it, and every key goes on to its parent.
#pragma once

#include <QLabel>

namespace picker {

class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace picker
