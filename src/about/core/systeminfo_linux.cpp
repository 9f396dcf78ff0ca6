/*
 * Builds the name of the running Linux system and its memory figures from small text files, uname,
 * sysinfo and the locale settings. The two LinuxSystemInfo methods gather the raw answers and pass
 * them through parsers that work on plain text and keep no state. A piece that cannot be read or
 * parsed comes back empty or zero, and a later step replaces it with a fallback or leaves it out.
 * The object holds only its sources, so a changed file or environment shows up at the next call.
 */
#include "about/core/systeminfo_linux.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <utility>

namespace picker {

namespace {

// Enough for any real os-release or meminfo; a larger file is read only this far.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::optional<std::string> ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(kMaxFileBytes, '\0');
  // Files under /proc report a size of 0, so the read asks for the whole buffer and gcount tells
  // how much really came. A file shorter than the buffer leaves the stream in a failed state,
  // which is expected and not tested.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// A newline is not in the list because the parsers split at newlines first; '\r' is, so lines
// ending in CR LF lose the CR through Trim.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The result is a view into the caller's characters and must not outlive them. A text of blanks
// alone becomes empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsShellName(std::string_view key) {
  // The test for empty comes first, since key[0] of an empty view may not be read.
  if (key.empty() || (key[0] >= '0' && key[0] <= '9')) return false;
  for (char c : key) {
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// One shell word: quoted parts joined with unquoted ones, up to an unquoted blank.
// An unterminated quote runs to the end of the line.
std::string ShellWord(std::string_view s) {
  // For example, a"b c"'d' e gives "ab cd": the quotes vanish, the blank inside them stays, and
  // the unquoted blank before the e ends the word.
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\'') {
      // Single quotes know no escapes, so the next quote character ends the part whatever stands
      // before it.
      const std::size_t end = s.find('\'', i + 1);
      out += s.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
      i = end == std::string_view::npos ? s.size() : end + 1;
    } else if (c == '"') {
      for (++i; i < s.size() && s[i] != '"'; ++i) {
        // Inside double quotes a backslash escapes only these; elsewhere it is itself.
        if (s[i] == '\\' && i + 1 < s.size() &&
            std::string_view("$\"\\`").find(s[i + 1]) != std::string_view::npos) {
          ++i;
        }
        out += s[i];
      }
      ++i;  // the closing quote
    } else if (c == '\\') {
      // The next character is taken literally, even a blank or a quote. A lone backslash at the
      // end adds nothing, and i then passes the size, which ends the loop.
      if (i + 1 < s.size()) out += s[i + 1];
      i += 2;
    } else if (IsBlank(c)) {
      break;  // what follows is no part of the value
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

std::string JoinNonEmpty(std::initializer_list<const std::string*> parts) {
  std::string out;
  for (const std::string* part : parts) {
    // Skipping empty parts avoids doubled blanks: "Linux", "" and "x86_64" give "Linux x86_64".
    if (part->empty()) continue;
    if (!out.empty()) out += ' ';
    out += *part;
  }
  return out;
}

// A meminfo figure in bytes: "  24358304 kB" or a bare count; nothing when malformed or
// too large.
std::optional<std::uint64_t> MeminfoBytes(std::string_view field) {
  field = Trim(field);
  std::uint64_t value = 0;
  std::size_t i = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    const std::uint64_t digit = static_cast<std::uint64_t>(field[i] - '0');
    // Tests before multiplying, because unsigned overflow would wrap silently. The maximum ends in
    // ...1615: with value 1844674407370955161 a digit 5 still fits, a digit 6 is refused.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (i == 0) return std::nullopt;
  const std::string_view unit = Trim(field.substr(i));
  if (unit.empty()) return value;
  if (unit != "kB") return std::nullopt;
  if (value > std::numeric_limits<std::uint64_t>::max() / 1024) return std::nullopt;
  // The kernel's kB is 1024 bytes, so "24358304 kB" gives 24942903296.
  return value * 1024;
}

bool IsCLocale(const std::string& name) {
  // The prefix test catches names such as "C.UTF-8".
  return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

}  // namespace

std::map<std::string, std::string> ParseOsRelease(std::string_view text) {
  std::map<std::string, std::string> values;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    const std::string_view line = Trim(text.substr(0, newline));
    // The line is taken off the text before any check, so each continue below still moves on. A
    // last line without a newline uses up the rest.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || !IsShellName(line.substr(0, eq))) continue;
    // Only the first '=' divides, so A=b=c stores "b=c" under A. A blank before the '=' becomes
    // part of the key, and IsShellName has then already rejected the line.
    values[std::string(line.substr(0, eq))] = ShellWord(line.substr(eq + 1));
  }
  return values;
}

std::string DistributionName(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const std::optional<std::string> text = ReadSmallFile(path);
    if (!text) continue;
    const auto values = ParseOsRelease(*text);
    std::string name;
    for (const char* key : {"PRETTY_NAME", "NAME"}) {
      const auto it = values.find(key);
      // A PRETTY_NAME that is empty or all blanks counts as absent and lets NAME have its turn.
      if (it != values.end() && !Trim(it->second).empty()) {
        name = it->second;
        break;
      }
    }
    // The name goes into a one-line label: no line breaks or terminal controls.
    for (char& c : name) {
      // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
      // would be blanked as controls.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    // Trimmed after the replacement, so controls at either end disappear too. Returning here means
    // that later paths serve only when earlier files cannot be opened.
    return std::string(Trim(name));
  }
  return "";
}

KernelInfo CurrentKernel() {
  utsname names{};
  // Failure gives three empty strings, which LinuxOsVersionText leaves out.
  if (uname(&names) != 0) return {};
  return {names.sysname, names.release, names.machine};
}

std::string LinuxOsVersionText(const std::string& distribution, const KernelInfo& kernel) {
  const std::string kernelText = JoinNonEmpty({&kernel.sysname, &kernel.release, &kernel.machine});
  if (distribution.empty()) return kernelText.empty() ? "Linux" : kernelText;
  if (kernelText.empty()) return distribution;
  return distribution + " (" + kernelText + ")";
}

MemoryStatus ParseMeminfo(std::string_view text, const MemoryStatus& fallback) {
  std::optional<std::uint64_t> total, available;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    const std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, colon);
    // A malformed figure resets the optional to nothing, so it is treated like a missing line and
    // the fallback steps in. Each figure falls back by itself: older kernels have no MemAvailable,
    // and then only that one comes from sysinfo.
    if (key == "MemTotal") total = MeminfoBytes(line.substr(colon + 1));
    if (key == "MemAvailable") available = MeminfoBytes(line.substr(colon + 1));
  }
  return {total.value_or(fallback.totalPhys), available.value_or(fallback.availPhys)};
}

MemoryStatus SysinfoMemoryStatus() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return {};
  const std::uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;  // 0 on old kernels
  // The product is formed in 64 bits: 1048576 units of 4096 bytes are 4294967296, one more than 32
  // bits can hold.
  return {static_cast<std::uint64_t>(info.totalram) * unit,
          static_cast<std::uint64_t>(info.freeram) * unit};
}

std::string NumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset. The first one that is set decides, even if it names a
    // locale that is not installed.
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

std::optional<NumberSeparators> NumberSeparatorsOf(const std::string& localeName) {
  if (IsCLocale(localeName)) return NumberSeparators{};
  // A locale object of our own: the process-wide locale stays as it is.
  const locale_t locale = newlocale(LC_NUMERIC_MASK, localeName.c_str(), locale_t{});
  if (locale == locale_t{}) return std::nullopt;
  NumberSeparators separators;
  separators.decimal = nl_langinfo_l(RADIXCHAR, locale);
  separators.thousands = nl_langinfo_l(THOUSEP, locale);  // empty: this locale groups nothing
  // Both nl_langinfo_l calls need the live locale object, so it is released only after them.
  freelocale(locale);
  if (separators.decimal.empty()) separators.decimal = ".";
  return separators;
}

LinuxSystemInfo::LinuxSystemInfo(LinuxSources sources) : sources_(std::move(sources)) {}

std::string LinuxSystemInfo::OsVersionText() {
  // SystemInfo promises that this text never fails, so an exception from reading or building it
  // ends here.
  try {
    return LinuxOsVersionText(DistributionName(sources_.osReleasePaths), CurrentKernel());
  } catch (...) {
    return "Linux";
  }
}

std::string LinuxSystemInfo::PhysicalMemoryText() {
  // MemAvailable, not MemFree: like Windows' available memory it counts the caches the
  // kernel can hand back at once; MemFree is near zero on any busy machine.
  const std::optional<std::string> meminfo = ReadSmallFile(sources_.meminfoPath);
  // An unreadable meminfo becomes an empty text, and both figures then come from sysinfo.
  const MemoryStatus memory = ParseMeminfo(meminfo.value_or(""), SysinfoMemoryStatus());
  const std::string localeName = sources_.numericLocale.value_or(NumericLocaleName());
  // The qualifier is needed: inside the class the plain name finds this method, not the free
  // function. A locale that is not installed gets the default separators.
  return picker::PhysicalMemoryText(memory,
                                    NumberSeparatorsOf(localeName).value_or(NumberSeparators{}));
}

std::unique_ptr<SystemInfo> MakeSystemInfo() {
  return std::make_unique<LinuxSystemInfo>();
}

}  // namespace picker
