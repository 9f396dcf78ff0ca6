#include "programicon.h"

namespace picker {

QIcon ProgramIcon() {
  return QIcon::fromTheme(QStringLiteral(PICKER_APP_ID),
                          QIcon(QStringLiteral(":/icons/picker.svg")));
}

}  // namespace picker
