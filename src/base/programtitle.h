// The application's title, derived from the program file's name.
#pragma once

#include <string>

namespace picker {

// The application's title as the platform derives it from the program file's path: the
// file name without its folder, cut before its first ".", with every character but the
// first turned to lower case (every character of the UTF-8 name, by Unicode's mapping;
// bytes that form no character stay as they are).
std::string ApplicationTitle(const std::string& exePath);

}  // namespace picker
