// The program's start on a display it cannot use, turned into one line on standard error
// and exit status 1. Left to itself Qt aborts (a core dump and six lines of its own) when
// no platform plugin starts, and crashes painting on an X screen of too few colours.
#pragma once

namespace picker {

class StartupGuard {
 public:
  // Made before the application object: from here on Qt's messages and the Wayland
  // library's are held back, and Qt's fatal failure to start a platform plugin ends the
  // program with the refusal (startuprefusal.h) and status 1.
  StartupGuard();
  StartupGuard(const StartupGuard&) = delete;
  StartupGuard& operator=(const StartupGuard&) = delete;
  ~StartupGuard();

  // Once the application object exists: false, with the refusal written, when the X
  // screen has too few colours (the held messages are dropped); otherwise true, and the
  // held messages go out as they would have, in order.
  bool DisplayUsable();

 private:
  void Release();
  bool released_ = false;
};

}  // namespace picker
