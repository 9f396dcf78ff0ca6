// The copy menu: the colour's text forms, one item each, measured and painted in the
// window's font; choosing one puts that form of the colour on the clipboard. The items
// are the list of forms (colour/colourforms.h), in its order. Asked for the longer menu,
// it offers the further forms after a separator, the colour's contrast against the colour
// taken before it, white and black (choosing one copies its ratio), and then the colours
// taken in this session: choosing one of those makes it the current colour.
#pragma once

#include <QMenu>
#include <span>
#include <string>
#include <vector>

#include "colour/colourforms.h"
#include "picker/core/sessioncolours.h"

namespace picker {

class Announcer;
class Clipboard;

class CopyMenu : public QMenu {
  Q_OBJECT

 public:
  CopyMenu(Clipboard& clipboard, Announcer& announcer, QWidget* parent);

  // What the user did with the menu.
  struct Choice {
    enum class Kind { kNothing, kCopied, kColour } kind = Kind::kNothing;
    // The colour copied, or the session's colour chosen.
    TColor colour = 0;
  };

  // Shows the forms of `rgb` (a resolved colour) at the global point `at` and copies the
  // one chosen; with `recent`, the longer menu with those colours. Throws
  // picker::Exception, having told nobody of a copy, when the clipboard cannot be
  // written.
  Choice Exec(QPoint at, TColor rgb, const SessionColours* recent = nullptr);

  // Copies `form` of `rgb` (a resolved colour) as choosing its item does, and says so
  // once the text is on the clipboard. Throws picker::Exception as Exec does.
  void CopyForm(const ColourForm& form, TColor rgb);

  // The font the items are drawn in: that of the window the menu opens from.
  QFont ItemFont() const { return itemFont_; }

 private:
  // The form items, with the longer menu's further forms and colours when `recent`.
  void Build(TColor rgb, const SessionColours* recent);
  // The text of a form item, or nothing for another item.
  const std::string* TextOf(const QAction* item) const;
  void Copy(const QAction* item);
  // Tells that `text` went to the clipboard, once the event loop runs again (after a
  // closing menu's own words).
  void TellCopied(const std::string& text);

  Clipboard& clipboard_;
  Announcer& announcer_;
  // The form items and their texts, in menu order.
  std::vector<std::pair<QAction*, std::string>> forms_;
  // The session's colour items and their colours.
  std::vector<std::pair<QAction*, TColor>> colours_;
  QFont itemFont_;
};

}  // namespace picker
