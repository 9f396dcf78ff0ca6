// Builds shortcut files from arbitrary program paths, folders, names and arguments and
// reads each back with a small reader of its own: the file always has the one layout
// the writer promises, and every text comes back as it went in.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "about/core/shelllink.h"
#include "base/errors.h"
#include "base/paths.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Bounds-checked little-endian reads; any read past the end is a fault of the writer.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint16_t U16(std::size_t at) const {
    Check(at + 2 <= bytes_.size());
    return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  std::uint32_t U32(std::size_t at) const {
    return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
  }
  // A NUL-terminated 8-bit text that must end before `end`.
  std::string Ansi(std::size_t at, std::size_t end) const {
    std::string text;
    for (;; ++at) {
      Check(at < end && at < bytes_.size());
      if (bytes_[at] == 0) return text;
      text.push_back(static_cast<char>(bytes_[at]));
    }
  }
  // A NUL-terminated UTF-16LE text that must end before `end`.
  std::u16string Unicode(std::size_t at, std::size_t end) const {
    std::u16string text;
    for (;; at += 2) {
      Check(at + 2 <= end);
      const char16_t unit = U16(at);
      if (unit == 0) return text;
      text.push_back(unit);
    }
  }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
};

// UTF-16 back to UTF-8; aborts on an unpaired surrogate, which the writer must never
// produce.
std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      Check(i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF);
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else {
      Check(c < 0xDC00 || c > 0xDFFF);
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | c >> 6));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | c >> 12));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | c >> 18));
      out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// The decoder's result is well-formed and, unless something was replaced, gives the very
// bytes back.
void CheckUnicode(const std::string& utf8, const std::u16string& utf16) {
  const std::string again = Utf16ToUtf8(utf16);
  if (utf16.find(u'\uFFFD') == std::u16string::npos) Check(again == utf8);
  Check(picker::Utf8ToUtf16(again) == utf16);
}

// Reads one counted StringData entry at `at` and moves past it.
std::u16string CountedString(const Reader& in, std::size_t& at) {
  const std::size_t count = in.U16(at);
  at += 2;
  std::u16string text;
  for (std::size_t k = 0; k < count; ++k, at += 2) text.push_back(in.U16(at));
  return text;
}

void CheckLink(const std::vector<std::uint8_t>& bytes, const picker::ShellLinkFields& fields) {
  static const std::uint8_t kClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
  const Reader in(bytes);
  // Header: fixed size, class id, the four flags, show command 1, the rest zero.
  Check(in.U32(0) == 0x4C);
  for (std::size_t k = 0; k < 16; ++k) Check(bytes[4 + k] == kClsid[k]);
  Check(in.U32(0x14) == 0xB2);
  for (std::size_t at = 0x18; at < 0x4C; ++at) Check(bytes[at] == (at == 0x3C ? 1 : 0));

  // LinkInfo: offsets inside it, each string where its offset says.
  const std::size_t info = 0x4C;
  const std::size_t infoSize = in.U32(info);
  const std::size_t infoEnd = info + infoSize;
  Check(infoEnd <= in.Size());
  Check(in.U32(info + 4) == 0x24 && in.U32(info + 8) == 1 && in.U32(info + 0x14) == 0);
  const std::size_t volume = info + in.U32(info + 0x0C);
  Check(volume == info + 0x24);
  Check(in.U32(volume) == 0x11 && in.U32(volume + 0x0C) == 0x10);
  Check(in.Ansi(volume + 0x10, volume + 0x11).empty());
  Check(in.Ansi(info + in.U32(info + 0x10), infoEnd) == fields.targetPath);
  Check(in.Ansi(info + in.U32(info + 0x18), infoEnd).empty());
  const std::u16string target = in.Unicode(info + in.U32(info + 0x1C), infoEnd);
  CheckUnicode(fields.targetPath, target);
  const std::size_t suffixUnicode = info + in.U32(info + 0x20);
  Check(in.Unicode(suffixUnicode, infoEnd).empty());
  Check(suffixUnicode + 2 == infoEnd);

  // StringData, then the terminal block and nothing after it.
  std::size_t at = infoEnd;
  const std::u16string dir = CountedString(in, at);
  const std::u16string args = CountedString(in, at);
  CheckUnicode(fields.workingDirectory, dir);
  CheckUnicode(fields.arguments, args);
  Check(in.U32(at) == 0);
  Check(at + 4 == in.Size());
}

// Writes nothing; remembers the last file name.
class NameOnlyWriter : public picker::FileWriter {
 public:
  void WriteFile(const std::string& fileName, std::span<const std::uint8_t>) override {
    name = fileName;
  }
  std::string name;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::string program = provider.ConsumeRandomLengthString();
  const std::string folder = provider.ConsumeRandomLengthString();
  const std::string name = provider.ConsumeRandomLengthString();
  const std::string args = provider.ConsumeRemainingBytesAsString();

  const picker::ShellLinkFields fields{program, picker::ExtractFileDir(program), args};
  try {
    CheckLink(picker::BuildShellLink(fields), fields);
  } catch (const picker::Exception&) {
    // Refused only for what the format cannot hold.
    Check(program.find('\0') != std::string::npos || program.size() > 0xFFFF ||
          picker::Utf8ToUtf16(args).size() > 0xFFFF);
  }

  // The file name: exactly one "/" between folder and name, ".lnk" at the end.
  NameOnlyWriter writer;
  try {
    picker::CreateShortcut(folder, name, program, writer);
    std::string base = folder;
    if (base.back() == '/') base.pop_back();
    Check(writer.name == base + "/" + name + ".lnk");
  } catch (const picker::Exception&) {
    Check(writer.name.empty());
  }
  return 0;
}
