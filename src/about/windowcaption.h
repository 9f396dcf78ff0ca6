// Captions of the program's windows: the application title, the program file's version
// and the window's name.
#pragma once

#include <string>

class QWidget;

namespace picker {

// The running program's file, as a full path.
std::string ProgramPath();

// The application title: the program file's name cut before its first dot.
std::string ApplicationTitleText();

// Sets the window's caption to "<title> Ver.<version> - <object name>".
void SetWindowCaption(QWidget* form);

}  // namespace picker
