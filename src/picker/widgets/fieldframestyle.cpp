/*
 * Draws a line edit's panel by finding its look in a short list of pixmaps and copying the match
 * to the option's position. On a miss the base style draws the panel into a new pixmap first;
 * other elements go straight to the base style.
 */
#include "picker/widgets/fieldframestyle.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <iterator>

namespace picker {

void FieldFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  // An empty rectangle has no pixels to keep, and a painter cannot open on a null pixmap.
  if (element != PE_PanelLineEdit || !frame || frame->rect.isEmpty()) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const qreal scale = painter->device()->devicePixelRatio();
  const Look look{frame->rect.size(),
                  scale,
                  static_cast<quint64>(frame->state),
                  frame->lineWidth,
                  static_cast<int>(frame->features),
                  static_cast<int>(frame->direction),
                  frame->palette.cacheKey()};
  auto found = std::find_if(frames_.begin(), frames_.end(),
                            [&look](const auto& known) { return known.first == look; });
  if (found == frames_.end()) {
    // A look seldom changes (focus, a disabled field, another palette): a handful at most.
    if (frames_.size() > 32) frames_.clear();
    // Sized in device pixels: a 60x20 frame at scale 1.5 takes 90x30.
    QPixmap drawn(frame->rect.size() * scale);
    drawn.setDevicePixelRatio(scale);
    drawn.fill(Qt::transparent);
    QStyleOptionFrame at(*frame);
    // Look leaves the position out, so the pixmap is drawn from the origin and fits wherever the
    // field stands.
    at.rect.moveTopLeft(QPoint(0, 0));
    QPainter canvas(&drawn);
    QProxyStyle::drawPrimitive(element, &at, &canvas, widget);
    canvas.end();
    frames_.emplace_back(look, drawn);
    // Adding may reallocate the vector, so the iterator is taken afresh.
    found = std::prev(frames_.end());
  }
  painter->drawPixmap(frame->rect.topLeft(), found->second);
}

}  // namespace picker
