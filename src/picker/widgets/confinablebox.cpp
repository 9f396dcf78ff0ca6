#include "picker/widgets/confinablebox.h"

#include <QWidget>

#include "platform/services.h"

namespace picker {

void MakeBoxConfinable(PointerConfiner& confiner, QWidget* box) {
  confiner.MakeConfinable(box);
  // A native window made in a shown window starts at the box's offset in its parent, not
  // in the top-level window it is a child of: a move there and back places it.
  const QPoint at = box->pos();
  box->move(at + QPoint(1, 0));
  box->move(at);
}

}  // namespace picker
