// The running program's file and the application title derived from it, which the
// application's error box, the main window and the About window share.
#pragma once

#include <string>

namespace picker {

// The running program's file, as a full path.
std::string ProgramPath();

// The application title: the program file's name cut before its first dot.
std::string ApplicationTitleText();

}  // namespace picker
