#include "widgets/clicklabel.h"

#include <QMouseEvent>

namespace picker {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) emit clicked();
}

// The toolkit's default treats the second press as a press, which would make its release
// a second click: a double click is one click.
void ClickLabel::mouseDoubleClickEvent(QMouseEvent*) {
  pressed_ = false;
}

// A label's own focus handling makes it draw its text through a text document from then
// on, which may place the text differently: the focus changes nothing that is drawn.
void ClickLabel::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
}

void ClickLabel::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
}

}  // namespace picker
