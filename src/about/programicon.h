// The program's icon: the installed theme icon named after the application id, else the
// copy built into the program.
#pragma once

#include <QIcon>

namespace picker {

QIcon ProgramIcon();

}  // namespace picker
