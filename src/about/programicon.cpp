#include "programicon.h"

namespace picker {

QIcon ProgramIcon() {
  // The icon compiled into the program is the one installed in the icon theme; reading
  // it directly spares a theme lookup at every start.
  return QIcon(QStringLiteral(":/icons/picker.svg"));
}

}  // namespace picker
