// Reading the version block that the build stamps into a program file.
#pragma once

#include <string>

namespace picker {

// ELF section that holds the version block: NUL-terminated "<key>=<value>" entries.
inline constexpr char kVersionSectionName[] = ".picker.version";
// The one entry that is consulted: "FileVersion" of the Japanese (0x0411), code page
// 932 (0x03A4) string table.
inline constexpr char kFileVersionKey[] = "StringFileInfo\\041103A4\\FileVersion";

// The "FileVersion" text stamped into the ELF file at `fileName`, up to its terminating
// NUL; the empty text for a missing, unreadable, non-ELF or damaged file, or one without
// that exact entry. Never throws.
std::string FileVersionText(const std::string& fileName) noexcept;

}  // namespace picker
