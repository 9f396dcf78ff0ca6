// The copy menu: the colour's text forms, one item each, measured and painted in the
// window's font; choosing one puts that form of the colour on the clipboard. The items
// are the list of forms (colour/colourforms.h), in its order.
#pragma once

#include <QMenu>
#include <span>
#include <string>
#include <vector>

#include "colour/colourforms.h"

namespace picker {

class Announcer;
class Clipboard;

class CopyMenu : public QMenu {
  Q_OBJECT

 public:
  CopyMenu(Clipboard& clipboard, Announcer& announcer, QWidget* parent);

  // Shows the forms of `rgb` (a resolved colour) at the global point `at` and copies the
  // one chosen. Returns whether a text was copied; throws picker::Exception, having
  // told nobody of a copy, when the clipboard cannot be written.
  bool Exec(QPoint at, TColor rgb);

  // The font the items are drawn in: that of the window the menu opens from.
  QFont ItemFont() const { return itemFont_; }

 private:
  void Copy(std::size_t item);

  Clipboard& clipboard_;
  Announcer& announcer_;
  std::span<const ColourForm> forms_;
  std::vector<QAction*> items_;
  std::vector<std::string> texts_;
  QFont itemFont_;
};

}  // namespace picker
