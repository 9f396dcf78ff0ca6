#include "about/core/fileversion.h"

#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace picker {
namespace {

// Closes the descriptor and ends the ELF handle on every way out.
class ElfFile {
 public:
  explicit ElfFile(const std::string& fileName) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type check follows.
    fd_ = open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) return;
    struct stat st {};
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return;
    // Plain reads, not a mapping: a file that shrinks while it is read must give read
    // errors, not SIGBUS.
    elf_ = elf_begin(fd_, ELF_C_READ, nullptr);
  }
  ~ElfFile() {
    if (elf_ != nullptr) elf_end(elf_);
    if (fd_ >= 0) close(fd_);
  }
  ElfFile(const ElfFile&) = delete;
  ElfFile& operator=(const ElfFile&) = delete;

  Elf* get() const { return elf_; }

 private:
  int fd_ = -1;
  Elf* elf_ = nullptr;
};

bool LibElfReady() {
  static const bool ready = elf_version(EV_CURRENT) != EV_NONE;
  return ready;
}

// Looks for the entry `key` among the NUL-terminated "<key>=<value>" entries of a block.
// An entry that runs to the end of the block without its NUL is damaged and not used.
bool FindEntry(std::string_view block, std::string_view key, std::string& value) {
  while (!block.empty()) {
    const std::size_t end = block.find('\0');
    if (end == std::string_view::npos) return false;
    const std::string_view entry = block.substr(0, end);
    if (entry.size() > key.size() && entry.substr(0, key.size()) == key &&
        entry[key.size()] == '=') {
      value.assign(entry.substr(key.size() + 1));
      return true;
    }
    block.remove_prefix(end + 1);
  }
  return false;
}

std::string ReadFileVersion(const std::string& fileName) {
  if (!LibElfReady()) return {};
  ElfFile file(fileName);
  Elf* elf = file.get();
  if (elf == nullptr || elf_kind(elf) != ELF_K_ELF) return {};
  std::size_t namesIndex = 0;
  if (elf_getshdrstrndx(elf, &namesIndex) != 0) return {};

  for (Elf_Scn* scn = elf_nextscn(elf, nullptr); scn != nullptr; scn = elf_nextscn(elf, scn)) {
    GElf_Shdr shdr;
    if (gelf_getshdr(scn, &shdr) == nullptr) return {};
    if (shdr.sh_type != SHT_PROGBITS || (shdr.sh_flags & SHF_COMPRESSED) != 0) continue;
    const char* name = elf_strptr(elf, namesIndex, shdr.sh_name);
    if (name == nullptr || std::strcmp(name, kVersionSectionName) != 0) continue;
    // Raw bytes: the block is text, so no byte-order conversion applies. libelf checks
    // that the section lies within the file.
    Elf_Data* data = elf_rawdata(scn, nullptr);
    if (data == nullptr || data->d_buf == nullptr) continue;
    std::string value;
    if (FindEntry({static_cast<const char*>(data->d_buf), data->d_size}, kFileVersionKey, value)) {
      return value;
    }
  }
  return {};
}

}  // namespace

std::string FileVersionText(const std::string& fileName) noexcept {
  try {
    return ReadFileVersion(fileName);
  } catch (...) {
    // Out of memory while copying the text: the version is simply unknown.
    return {};
  }
}

}  // namespace picker
