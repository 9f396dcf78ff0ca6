// The desktop's shell on a freedesktop system: the opener (xdg-open), the file manager's
// D-Bus interface and the XDG user folders.
#pragma once

#include <string>

#include "platform/services.h"

namespace picker {

class XdgShell : public Shell {
 public:
  // `opener` is the program started for Open, looked up on PATH.
  explicit XdgShell(std::string opener = "xdg-open") : opener_(std::move(opener)) {}

  // Starts the opener with `target` as its one argument, never through a command
  // interpreter, without waiting for it. When the target's folder part is an existing
  // folder, the opener starts there. Every failure is dropped.
  void Open(const std::string& target) override;
  // Sends org.freedesktop.FileManager1.ShowItemProperties([file URI], "") on the session
  // bus without waiting for an answer; nothing happens when no session bus is configured
  // or no file manager answers.
  void ShowFileProperties(const std::string& path) override;
  // The XDG desktop folder (XDG_DESKTOP_DIR of user-dirs.dirs, else ~/Desktop), or an
  // empty text when that folder does not exist.
  std::string DesktopFolder() override;

 private:
  std::string opener_;
};

}  // namespace picker
