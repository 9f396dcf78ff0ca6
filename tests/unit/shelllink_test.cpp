#include "about/core/shelllink.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "base/errors.h"

extern char** environ;

namespace picker {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with all it holds.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "shelllink-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
      if (entry.is_directory(ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
  }
  std::string Path() const { return path_.string(); }
  // Names of the entries in the folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs lnkinfo on a file (an argument list, no shell) and returns its "Label : value"
// lines as a map.
std::map<std::string, std::string> LnkInfo(const std::string& file) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::string program = "lnkinfo";
  std::vector<char*> argv = {program.data(), const_cast<char*>(file.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "lnkinfo", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "lnkinfo failed on " << file << ":\n" << output;
    return {};
  }
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    start = end + 1;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string label = line.substr(0, colon);
    label.erase(0, label.find_first_not_of("\t "));
    label.erase(label.find_last_not_of("\t ") + 1);
    std::string value = line.substr(colon + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    fields[label] = value;
  }
  return fields;
}

// Remembers what it was asked to write instead of writing.
class RecordingWriter : public FileWriter {
 public:
  void WriteFile(const std::string& fileName, std::span<const std::uint8_t> bytes) override {
    names.push_back(fileName);
    contents.emplace_back(bytes.begin(), bytes.end());
  }
  std::vector<std::string> names;
  std::vector<Bytes> contents;
};

// Runs `action` in a child process, as the unprivileged user "nobody" when this process
// is root (root writes into read-only folders, and CI runs as root); returns the text
// the action gave.
std::string InChildWithoutPrivileges(const std::function<std::string()>& action) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(pipeFds[0]);
    std::string result;
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
      result = "<could not drop privileges>";
    } else {
      result = action();
    }
    const ssize_t written = write(pipeFds[1], result.data(), result.size());
    _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ADD_FAILURE() << "the child failed";
  return output;
}

std::uint32_t U32At(const Bytes& bytes, std::size_t offset) {
  return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
         static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

TEST(ShellLinkTest, WholeFileForAShortPath) {
  // clang-format off
  const Bytes expected = {
      // ShellLinkHeader
      0x4C, 0x00, 0x00, 0x00,                          // HeaderSize
      0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,  // LinkCLSID
      0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46,
      0xB2, 0x00, 0x00, 0x00,                          // LinkFlags
      0x00, 0x00, 0x00, 0x00,                          // FileAttributes
      0, 0, 0, 0, 0, 0, 0, 0,                          // CreationTime
      0, 0, 0, 0, 0, 0, 0, 0,                          // AccessTime
      0, 0, 0, 0, 0, 0, 0, 0,                          // WriteTime
      0x00, 0x00, 0x00, 0x00,                          // FileSize
      0x00, 0x00, 0x00, 0x00,                          // IconIndex
      0x01, 0x00, 0x00, 0x00,                          // ShowCommand: SW_SHOWNORMAL
      0x00, 0x00,                                      // HotKey
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                    // Reserved1..3
      // LinkInfo
      0x47, 0x00, 0x00, 0x00,                          // LinkInfoSize
      0x24, 0x00, 0x00, 0x00,                          // LinkInfoHeaderSize
      0x01, 0x00, 0x00, 0x00,                          // VolumeIDAndLocalBasePath
      0x24, 0x00, 0x00, 0x00,                          // VolumeIDOffset
      0x35, 0x00, 0x00, 0x00,                          // LocalBasePathOffset
      0x00, 0x00, 0x00, 0x00,                          // CommonNetworkRelativeLinkOffset
      0x3A, 0x00, 0x00, 0x00,                          // CommonPathSuffixOffset
      0x3B, 0x00, 0x00, 0x00,                          // LocalBasePathOffsetUnicode
      0x45, 0x00, 0x00, 0x00,                          // CommonPathSuffixOffsetUnicode
      0x11, 0x00, 0x00, 0x00,                          // VolumeIDSize
      0x03, 0x00, 0x00, 0x00,                          // DriveType: fixed
      0x00, 0x00, 0x00, 0x00,                          // DriveSerialNumber
      0x10, 0x00, 0x00, 0x00,                          // VolumeLabelOffset
      0x00,                                            // empty label
      '/', 'a', '/', 'p', 0x00,                        // LocalBasePath
      0x00,                                            // CommonPathSuffix
      '/', 0, 'a', 0, '/', 0, 'p', 0, 0x00, 0x00,      // LocalBasePathUnicode
      0x00, 0x00,                                      // CommonPathSuffixUnicode
      // StringData
      0x02, 0x00, '/', 0, 'a', 0,                      // WORKING_DIR
      0x07, 0x00, '/', 0, 's', 0, 't', 0, 'a', 0,      // COMMAND_LINE_ARGUMENTS
      'r', 0, 'u', 0, 'p', 0,
      // TerminalBlock
      0x00, 0x00, 0x00, 0x00};
  // clang-format on
  RecordingWriter writer;
  CreateShortcut("/desk", "p", "/a/p", writer);
  ASSERT_EQ(writer.contents.size(), 1u);
  EXPECT_EQ(writer.contents[0], expected);
}

TEST(ShellLinkTest, AnsiAndUnicodePathFields) {
  // "/é/" then an invalid byte, then U+1F3A8 (a surrogate pair in UTF-16).
  const std::string target = "/\xC3\xA9/\xFF\xF0\x9F\x8E\xA8";
  const Bytes link = BuildShellLink({target, "/", "x"});
  const std::size_t info = 0x4C;
  const std::uint32_t ansi = info + U32At(link, info + 0x10);
  const std::uint32_t suffix = info + U32At(link, info + 0x18);
  const std::uint32_t unicode = info + U32At(link, info + 0x1C);
  const std::uint32_t suffixUnicode = info + U32At(link, info + 0x20);
  // The 8-bit field keeps the very bytes; the Unicode field the decoded text.
  EXPECT_EQ(std::string(link.begin() + ansi, link.begin() + suffix), target + std::string(1, '\0'));
  const Bytes expectedUnicode = {'/',  0,    0xE9, 0,    '/',  0,    0xFD,
                                 0xFF, 0x3C, 0xD8, 0xA8, 0xDF, 0x00, 0x00};
  EXPECT_EQ(Bytes(link.begin() + unicode, link.begin() + suffixUnicode), expectedUnicode);
  EXPECT_EQ(U32At(link, info), suffixUnicode + 2 - info);  // LinkInfoSize
}

TEST(ShellLinkTest, Utf8ToUtf16Table) {
  const struct {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"Ascii", "a/b c", u"a/b c"},
      {"TwoBytes", "\xC3\xA9", u"\u00E9"},
      {"ThreeBytes", "\xE8\x89\xB2", u"\u8272"},
      {"FourBytesGiveASurrogatePair", "\xF0\x9F\x8E\xA8", u"\U0001F3A8"},
      {"LargestCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"LoneContinuation",
       "a\x80"
       "b",
       u"a\uFFFDb"},
      {"InvalidLeadBytes", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"OverlongTwoBytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"Surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"AboveLargest", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"TruncatedAtEnd", "a\xE8\x89", u"a\uFFFD"},
      {"TruncatedBeforeAscii",
       "\xF0\x9F\x8E"
       "b",
       u"\uFFFDb"},
      {"TruncatedBeforeLead", "\xE8\xC3\xA9", u"\uFFFD\u00E9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;
  }
}

TEST(ShellLinkTest, RefusesTextsTheFormatCannotHold) {
  EXPECT_THROW(BuildShellLink({std::string("/a\0b", 4), "/", "x"}), Exception);
  EXPECT_THROW(BuildShellLink({"/p", std::string(0x10000, 'd'), "x"}), Exception);
  EXPECT_THROW(BuildShellLink({"/" + std::string(0xFFFF, 'p'), "/", "x"}), Exception);
  EXPECT_NO_THROW(BuildShellLink({"/p", std::string(0xFFFF, 'd'), "x"}));
}

TEST(ShellLinkTest, ShortcutFileNames) {
  const struct {
    const char* name;
    const char* folder;
    const char* program;
    const char* expected;
  } cases[] = {
      {"FolderWithoutTrailingDelim", "/home/u/Desktop", "/opt/picker",
       "/home/u/Desktop/picker.lnk"},
      {"FolderWithTrailingDelim", "/home/u/Desktop/", "/opt/picker", "/home/u/Desktop/picker.lnk"},
      {"OnlyOneDelimRemoved", "/home/u/Desktop//", "/opt/picker", "/home/u/Desktop//picker.lnk"},
      {"RootFolder", "/", "/opt/picker", "/picker.lnk"},
      {"NameKeepsItsDots", "/d", "/opt/my.tool.exe", "/d/my.tool.lnk"},
      {"BlanksAndBrackets", "/my desk", "/opt/[a] b;c.exe", "/my desk/[a] b;c.lnk"},
  };
  // The name is the caller's (the About window's, tested there): it is taken as given.
  const char* names[] = {"picker", "picker", "picker", "picker", "my.tool", "[a] b;c"};
  static_assert(std::size(names) == std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    RecordingWriter writer;
    CreateShortcut(c.folder, names[i], c.program, writer);
    ASSERT_EQ(writer.names.size(), 1u) << c.name;
    EXPECT_EQ(writer.names[0], c.expected) << c.name;
  }
}

TEST(ShellLinkTest, LnkinfoReadsTheFields) {
  const struct {
    const char* name;
    std::string program;
    std::string workingDir;
    std::string localPathShown;  // lnkinfo prints the Unicode field in UTF-8
  } cases[] = {
      {"Plain", "/opt/tools/picker", "/opt/tools", "/opt/tools/picker"},
      {"AtRoot", "/picker.exe", "/", "/picker.exe"},
      {"Blanks", "/opt/my tools/my picker.exe", "/opt/my tools", "/opt/my tools/my picker.exe"},
      {"BracketsQuotesSemicolons", "/o[1]/a'b\"c;d/p (x);.exe", "/o[1]/a'b\"c;d",
       "/o[1]/a'b\"c;d/p (x);.exe"},
      // Characters beyond U+FFFF are left out: lnkinfo 20181227 decodes surrogate pairs
      // wrongly. AnsiAndUnicodePathFields checks their bytes.
      {"Utf8", "/home/\xC3\xA9t\xC3\xA9/\xE8\x89\xB2.exe", "/home/\xC3\xA9t\xC3\xA9",
       "/home/\xC3\xA9t\xC3\xA9/\xE8\x89\xB2.exe"},
      {"InvalidUtf8", "/opt/\xFFp", "/opt", "/opt/\xEF\xBF\xBDp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder desk;
    CreateShortcut(desk.Path(), "picker", c.program);
    const std::string file = desk.Path() + "/picker.lnk";
    const auto info = LnkInfo(file);
    EXPECT_EQ(info.count("Local path") ? info.at("Local path") : "<none>", c.localPathShown);
    EXPECT_EQ(info.count("Working directory") ? info.at("Working directory") : "<none>",
              c.workingDir);
    EXPECT_EQ(info.count("Command line arguments") ? info.at("Command line arguments") : "<none>",
              "/starup");
    EXPECT_EQ(desk.Entries(), std::vector<std::string>{"picker.lnk"});
  }
}

TEST(ShellLinkTest, ReplacesAnExistingFileWhole) {
  TempFolder desk;
  const std::string file = desk.Path() + "/picker.lnk";
  std::ofstream(file) << std::string(4096, 'x');
  CreateShortcut(desk.Path() + "/", "picker", "/opt/picker");
  EXPECT_EQ(ReadFile(file), BuildShellLink({"/opt/picker", "/opt", "/starup"}));
  EXPECT_EQ(desk.Entries(), std::vector<std::string>{"picker.lnk"});
}

// Each failure names the file and gives the system's reason, and leaves nothing behind.
TEST(ShellLinkTest, FailuresToWrite) {
  TempFolder root;
  const std::string plainFile = root.Path() + "/plain";
  std::ofstream(plainFile) << "x";
  fs::create_directory(root.Path() + "/taken");
  fs::create_directory(root.Path() + "/taken/picker.lnk");
  fs::create_directory(root.Path() + "/readonly");
  chmod((root.Path() + "/readonly").c_str(), 0555);  // no one may write, all may enter
  chmod(root.Path().c_str(), 0755);                  // for the unprivileged child

  const struct {
    const char* name;
    std::string folder;
    const char* reason;
    bool unprivileged;  // run where permissions bite, also when the test runs as root
  } cases[] = {
      {"MissingFolder", root.Path() + "/missing", "No such file or directory", false},
      {"FolderUnderAPlainFile", plainFile + "/sub", "Not a directory", false},
      {"NameTakenByAFolder", root.Path() + "/taken", "Is a directory", false},
      {"ReadOnlyFolder", root.Path() + "/readonly", "Permission denied", true},
      // Cut at the NUL, the name would be "<root>/x" with the folder left out.
      {"NulInFolder", root.Path() + "/x" + std::string(1, '\0') + "y", "Invalid argument", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = c.folder + "/picker.lnk";
    if (const std::size_t nul = file.find('\0'); nul != std::string::npos) {
      file.replace(nul, 1, "\\0");
    }
    const auto attempt = [&]() -> std::string {
      try {
        CreateShortcut(c.folder, "picker", "/opt/picker");
        return "no error";
      } catch (const Exception& e) {
        return e.what();
      }
    };
    const std::string outcome = c.unprivileged ? InChildWithoutPrivileges(attempt) : attempt();
    EXPECT_EQ(outcome, "Cannot save the shortcut \"" + file + "\": " + c.reason);
  }
  EXPECT_EQ(root.Entries(), (std::vector<std::string>{"plain", "readonly", "taken"}));
  EXPECT_TRUE(fs::is_empty(root.Path() + "/readonly"));
  EXPECT_EQ(fs::directory_iterator(root.Path() + "/taken")->path().filename(), "picker.lnk");
  EXPECT_TRUE(fs::is_empty(root.Path() + "/taken/picker.lnk"));
}

TEST(ShellLinkTest, RefusesWhatWouldWriteElsewhere) {
  const struct {
    const char* name;
    const char* folder;
    std::string shortcutName;
    std::string message;
  } cases[] = {
      {"DesktopNotFound", "", "picker",
       "The desktop folder cannot be located, so no shortcut was created"},
      {"NameWithDelimiter", "/d", "../picker", "\"../picker\" cannot name a shortcut file"},
      {"EmptyName", "/d", "", "\"\" cannot name a shortcut file"},
      {"NameWithNul", "/d", std::string("a\0b", 3), "\"a\\0b\" cannot name a shortcut file"},
  };
  for (const auto& c : cases) {
    RecordingWriter writer;
    try {
      CreateShortcut(c.folder, c.shortcutName, "/opt/picker", writer);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.name;
    }
    EXPECT_TRUE(writer.names.empty()) << c.name;
  }
}

}  // namespace
}  // namespace picker
