// The program's icon, from the pixels of the sizes rendered at build time and compiled
// into the program: the same pictures the package installs in the icon theme.
#pragma once

#include <QIcon>

namespace picker {

QIcon ProgramIcon();

}  // namespace picker
