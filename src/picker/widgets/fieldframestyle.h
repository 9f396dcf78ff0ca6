// The style of the numeric fields: the desktop's own, with a field's frame drawn once
// for each look (size, state, palette, scale) and copied afterwards. A drag rewrites
// several fields every frame, and the frame's rounded, smoothed outline costs more than
// the rest of the field's paint.
#pragma once

#include <QPixmap>
#include <QProxyStyle>
#include <QSize>
#include <vector>

namespace picker {

class FieldFrameStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

 private:
  // Everything a frame's look depends on.
  struct Look {
    QSize size;
    qreal scale;
    quint64 state;
    int lineWidth;
    int features;
    int direction;
    qint64 palette;
    bool operator==(const Look&) const = default;
  };
  mutable std::vector<std::pair<Look, QPixmap>> frames_;
};

}  // namespace picker
