// The desktop shortcut: a shell link file in the documented [MS-SHLLINK] binary format,
// built byte by byte, and its writing into a folder.
//
// Layout written (all numbers little-endian):
//   ShellLinkHeader, 76 bytes: HeaderSize 0x4C, LinkCLSID {00021401-0000-0000-C000-
//     000000000046}, LinkFlags 0xB2 (HasLinkInfo | HasWorkingDir | HasArguments |
//     IsUnicode), ShowCommand 1 (SW_SHOWNORMAL), every other field 0.
//   LinkInfo: header of 0x24 bytes (with the Unicode offsets), flags
//     VolumeIDAndLocalBasePath; VolumeID of 0x11 bytes (fixed drive, serial 0, empty
//     label); LocalBasePath = the target's bytes as they are plus NUL; CommonPathSuffix
//     empty; LocalBasePathUnicode = the target in UTF-16LE plus NUL; CommonPathSuffix-
//     Unicode empty.
//   StringData, Unicode: WORKING_DIR, then COMMAND_LINE_ARGUMENTS, each a 16-bit count
//     of UTF-16 code units (no terminating zero) and the units.
//   TerminalBlock: 4 zero bytes.
//
// Paths here are byte strings in UTF-8. The ANSI field keeps the target's bytes
// unchanged, so a reader on this system that takes the 8-bit field gets the very path
// back; readers that understand Unicode take LocalBasePathUnicode, which carries every
// UTF-8 path exactly. Bytes that are not valid UTF-8 become U+FFFD in the Unicode fields.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace picker {

// The fields of a link that the program sets; all other fields keep their defaults.
struct ShellLinkFields {
  std::string targetPath;
  std::string workingDirectory;
  std::string arguments;
};

// The arguments every desktop shortcut of the program carries.
inline constexpr std::string_view kShortcutArguments = "/starup";

// UTF-8 to UTF-16; every ill-formed sequence (stray or missing continuation bytes,
// overlong forms, surrogates, values above U+10FFFF) gives one U+FFFD per maximal
// ill-formed part, as Unicode recommends.
std::u16string Utf8ToUtf16(std::string_view text);

// The whole link file. Throws picker::Exception when the target contains a NUL
// character or a text is longer than the format can count (65535 UTF-16 units).
std::vector<std::uint8_t> BuildShellLink(const ShellLinkFields& fields);

// "<folder>/<name>.lnk", with one trailing "/" of the folder removed: "/home/u/Desktop"
// and "/home/u/Desktop/" give the same name, the root "/" gives "/<name>.lnk".
std::string ShortcutFileName(std::string_view folder, std::string_view name);

// Where a finished file goes; tests hand in one that fails or records.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Writes the whole file or nothing; throws picker::Exception naming the file and
  // giving the system's message when it cannot.
  virtual void WriteFile(const std::string& fileName, std::span<const std::uint8_t> bytes) = 0;
};

// Writes into a fresh hidden file in the same folder and renames it over the target, so
// a failure never leaves a partial or empty file behind and an existing file of the
// same name is replaced whole.
class AtomicFileWriter : public FileWriter {
 public:
  void WriteFile(const std::string& fileName, std::span<const std::uint8_t> bytes) override;
};

// Writes the shortcut "<folder>/<name>.lnk" to the program at `programPath`: arguments
// "/starup", working directory the program's folder. Refuses (picker::Exception) an
// empty folder, which means the folder could not be located, and a name that is empty
// or holds a "/" or a NUL, instead of writing somewhere else.
void CreateShortcut(const std::string& folder, const std::string& name,
                    const std::string& programPath, FileWriter& writer);

// The same through an AtomicFileWriter.
void CreateShortcut(const std::string& folder, const std::string& name,
                    const std::string& programPath);

}  // namespace picker
