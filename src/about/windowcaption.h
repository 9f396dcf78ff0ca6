// Captions of the program's windows: the application title, the program file's version
// and the window's name.
#pragma once

#include <string>

class QWidget;

namespace picker {

// Sets the window's caption to "<title> Ver.<version> - <object name>", the title and
// the version taken from the program file at `programPath`.
void SetWindowCaption(QWidget* form, const std::string& programPath);
// The same for the running program's file.
void SetWindowCaption(QWidget* form);

}  // namespace picker
