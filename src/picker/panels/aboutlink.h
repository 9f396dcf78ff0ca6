// The maker's address across the top of the window: a link that opens the About window,
// as F1 does.
#pragma once

#include "widgets/clicklabel.h"

namespace picker {

class AboutLink : public ClickLabel {
  Q_OBJECT

 public:
  // Shown in `font` without bold and underlined.
  AboutLink(const QFont& font, QWidget* window);
};

}  // namespace picker
