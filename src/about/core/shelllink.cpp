#include "about/core/shelllink.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "base/errors.h"
#include "base/format.h"
#include "base/paths.h"
#include "base/utf8.h"

namespace picker {

namespace {

constexpr std::uint32_t kHeaderSize = 0x4C;
constexpr std::uint8_t kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                         0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr std::uint32_t kHasLinkInfo = 0x02;
constexpr std::uint32_t kHasWorkingDir = 0x10;
constexpr std::uint32_t kHasArguments = 0x20;
constexpr std::uint32_t kIsUnicode = 0x80;
constexpr std::uint32_t kShowNormal = 1;

// LinkInfo header with LocalBasePathOffsetUnicode and CommonPathSuffixOffsetUnicode.
constexpr std::uint32_t kLinkInfoHeaderSize = 0x24;
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x01;
// VolumeID: size, drive type, serial, label offset, then the empty label's NUL.
constexpr std::uint32_t kVolumeIdSize = 0x11;
constexpr std::uint32_t kDriveFixed = 3;
constexpr std::uint32_t kVolumeLabelOffset = 0x10;

// The largest count of a StringData entry; LinkInfo paths are held to the same bound.
constexpr std::size_t kMaxCount = 0xFFFF;
constexpr char kTooLong[] = "A path or argument is too long for a shortcut file";

// Grows a byte buffer, storing integers low byte first whatever the host's order: U32(0x4C)
// appends 4C 00 00 00.
class ByteWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v));
    U8(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    U16(static_cast<std::uint16_t>(v));
    U16(static_cast<std::uint16_t>(v >> 16));
  }
  void Zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  void Bytes(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  void Utf16(std::u16string_view text) {
    for (char16_t unit : text) U16(unit);
  }
  // Moves the buffer out, so this must be the last call on the writer.
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The limit counts UTF-16 units, not bytes, because that is what the 16-bit count in front of the
// text holds; a longer text would get a truncated count.
std::u16string CheckedUtf16(std::string_view text) {
  std::u16string units = Utf8ToUtf16(text);
  if (units.size() > kMaxCount) throw Exception(kTooLong);
  return units;
}

// The fields add up to 4 + 16 + 4 + 4 + 24 + 4 + 4 + 4 + 2 + 10 = 76 bytes, which is kHeaderSize.
// LinkInfo starts right after, so any change must keep that sum.
void WriteHeader(ByteWriter& out) {
  out.U32(kHeaderSize);
  for (std::uint8_t b : kLinkClsid) out.U8(b);
  // The flags tell a reader which blocks follow, so they must match what BuildShellLink writes;
  // both counted strings are present even when empty.
  out.U32(kHasLinkInfo | kHasWorkingDir | kHasArguments | kIsUnicode);
  out.U32(0);     // FileAttributes
  out.Zeros(24);  // CreationTime, AccessTime, WriteTime
  out.U32(0);     // FileSize
  out.U32(0);     // IconIndex
  out.U32(kShowNormal);
  out.U16(0);     // HotKey
  out.Zeros(10);  // Reserved1, Reserved2, Reserved3
}

void WriteLinkInfo(ByteWriter& out, std::string_view target) {
  // The stored path ends at its first NUL, so an embedded one would make a reader see a shorter
  // path.
  if (target.find('\0') != std::string_view::npos) {
    throw Exception("A path with a NUL character cannot be stored in a shortcut file");
  }
  // A UTF-16 text never has more units than its UTF-8 form has bytes.
  if (target.size() > kMaxCount) throw Exception(kTooLong);
  const std::u16string unicode = Utf8ToUtf16(target);
  const auto n = static_cast<std::uint32_t>(target.size());
  const auto u = static_cast<std::uint32_t>(unicode.size());
  // Offsets count from the start of LinkInfo; each adds the length of the block before it,
  // terminators included. For "/a" both n and u are 2, giving 36, 53, 56, 57 and 63, and a size of
  // 65. The writes below must keep this order and these lengths.
  const std::uint32_t volumeIdOffset = kLinkInfoHeaderSize;
  const std::uint32_t localBasePathOffset = volumeIdOffset + kVolumeIdSize;
  const std::uint32_t commonPathSuffixOffset = localBasePathOffset + n + 1;
  const std::uint32_t localBasePathUnicodeOffset = commonPathSuffixOffset + 1;
  const std::uint32_t commonPathSuffixUnicodeOffset = localBasePathUnicodeOffset + 2 * (u + 1);
  const std::uint32_t size = commonPathSuffixUnicodeOffset + 2;

  out.U32(size);
  out.U32(kLinkInfoHeaderSize);
  out.U32(kVolumeIdAndLocalBasePath);
  out.U32(volumeIdOffset);
  out.U32(localBasePathOffset);
  out.U32(0);  // CommonNetworkRelativeLinkOffset: none
  out.U32(commonPathSuffixOffset);
  out.U32(localBasePathUnicodeOffset);
  out.U32(commonPathSuffixUnicodeOffset);

  out.U32(kVolumeIdSize);
  out.U32(kDriveFixed);
  out.U32(0);  // DriveSerialNumber
  out.U32(kVolumeLabelOffset);
  out.U8(0);  // empty label

  out.Bytes(target);
  out.U8(0);
  out.U8(0);  // CommonPathSuffix: empty
  out.Utf16(unicode);
  out.U16(0);
  out.U16(0);  // CommonPathSuffixUnicode: empty
}

void WriteCountedString(ByteWriter& out, std::string_view text) {
  const std::u16string units = CheckedUtf16(text);
  out.U16(static_cast<std::uint16_t>(units.size()));
  out.Utf16(units);
}

// A text for an error message, which ends at its first NUL: NUL shows as "\0".
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\0') {
      out += "\\0";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

[[noreturn]] void SaveFailed(const std::string& fileName, const std::string& reason) {
  throw Exception(Format("Cannot save the shortcut \"%s\": %s", {Printable(fileName), reason}));
}

[[noreturn]] void SaveFailed(const std::string& fileName, int error) {
  if (error == 0) error = EIO;  // the library gave no reason
  SaveFailed(fileName, std::generic_category().message(error));
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  // The loop has no step of its own: DecodeUtf8At moves i past what it read. Bytes that do not
  // decode become U+FFFD instead of an error.
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> c = DecodeUtf8At(text, i);
    if (!c) {
      out.push_back(0xFFFD);
    } else if (*c >= 0x10000) {
      // A surrogate pair splits the 20 bits left after the subtraction: U+1F600 leaves 0xF600,
      // which gives 0xD83D and 0xDE00.
      const char32_t value = *c - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(*c));
    }
  }
  return out;
}

std::vector<std::uint8_t> BuildShellLink(const ShellLinkFields& fields) {
  ByteWriter out;
  WriteHeader(out);
  WriteLinkInfo(out, fields.targetPath);
  // StringData keeps this order: NAME, RELATIVE_PATH, WORKING_DIR, ARGUMENTS, ICON.
  WriteCountedString(out, fields.workingDirectory);
  WriteCountedString(out, fields.arguments);
  out.U32(0);  // TerminalBlock
  return out.Take();
}

std::string ShortcutFileName(std::string_view folder, std::string_view name) {
  // Only one trailing delimiter is dropped, so "/" and "x" still give "/x.lnk".
  if (!folder.empty() && folder.back() == kPathDelim) folder.remove_suffix(1);
  return Format("%s/%s.lnk", {folder, name});
}

void AtomicFileWriter::WriteFile(const std::string& fileName, std::span<const std::uint8_t> bytes) {
  // The temporary file lives beside the target so that the rename stays on one file
  // system; "x" refuses to open a file that exists already.
  // The system would cut the name at a NUL and write somewhere else.
  if (fileName.find('\0') != std::string::npos) SaveFailed(fileName, EINVAL);
  const std::string folder = ExtractFilePath(fileName);
  std::random_device random;
  std::string tempName;
  std::FILE* file = nullptr;
  // Only a name that is already taken leads to another random one, for at most 17 tries; any other
  // error ends the save at once.
  for (int attempt = 0; file == nullptr; ++attempt) {
    tempName = folder + ".picker-" + IntToHex(random(), 8) + ".tmp";
    errno = 0;
    file = std::fopen(tempName.c_str(), "wbx");
    if (file == nullptr && (errno != EEXIST || attempt == 16)) SaveFailed(fileName, errno);
  }

  errno = 0;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Flushing brings out errors of buffered writes while errno can still be read. fflush stands
  // first in the condition so that it runs even after a short write.
  written = std::fflush(file) == 0 && written;
  int error = errno;
  // A close error counts only if nothing failed before, so the first failure keeps its reason.
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    std::remove(tempName.c_str());
    SaveFailed(fileName, error);
  }

  std::error_code renameError;
  // The target name is touched only here, after the temporary file is complete and closed; a
  // failure before this leaves an existing shortcut as it was.
  std::filesystem::rename(tempName, fileName, renameError);
  if (renameError) {
    std::remove(tempName.c_str());
    SaveFailed(fileName, renameError.message());
  }
}

void CreateShortcut(const std::string& folder, const std::string& name,
                    const std::string& programPath, FileWriter& writer) {
  if (folder.empty()) {
    throw Exception("The desktop folder cannot be located, so no shortcut was created");
  }
  constexpr char kDelimOrNul[] = {kPathDelim, '\0'};
  // The explicit length 2 keeps the NUL in the searched set. A delimiter in the name would put the
  // file into another folder.
  if (name.empty() || name.find_first_of(std::string_view(kDelimOrNul, 2)) != std::string::npos) {
    throw Exception(Format("\"%s\" cannot name a shortcut file", {Printable(name)}));
  }
  ShellLinkFields fields;
  fields.arguments = std::string(kShortcutArguments);
  fields.targetPath = programPath;
  fields.workingDirectory = ExtractFileDir(programPath);
  const std::vector<std::uint8_t> bytes = BuildShellLink(fields);
  writer.WriteFile(ShortcutFileName(folder, name), bytes);
}

void CreateShortcut(const std::string& folder, const std::string& name,
                    const std::string& programPath) {
  AtomicFileWriter writer;
  CreateShortcut(folder, name, programPath, writer);
}

}  // namespace picker
