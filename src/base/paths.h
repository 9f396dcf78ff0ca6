// Parts of a file path, split at this system's one path delimiter "/".
// The search works on bytes: in UTF-8 the byte of "/" never occurs inside a
// multi-byte character, so no character needs decoding first.
#pragma once

#include <string>
#include <string_view>

namespace picker {

// The delimiter between the folders and the file name of a path.
inline constexpr char kPathDelim = '/';

// Everything up to and including the last "/"; empty when there is none.
// "/opt/tools/picker" gives "/opt/tools/".
std::string ExtractFilePath(std::string_view path);

// Everything after the last "/"; the whole text when there is none.
// "/opt/tools/picker" gives "picker".
std::string ExtractFileName(std::string_view path);

// The path part without its final "/", except when that "/" is the first character or
// follows another "/": "/opt/tools/picker" gives "/opt/tools", "/picker" gives "/".
std::string ExtractFileDir(std::string_view path);

// The text before the last dot, provided no "/" follows that dot; otherwise the whole
// text. "my.tool.exe" gives "my.tool", "picker" stays "picker", "a.d/picker" stays as it
// is, and a name that only starts with a dot loses all of it: ".hidden" gives "".
std::string RemoveFileExt(std::string_view path);

}  // namespace picker
