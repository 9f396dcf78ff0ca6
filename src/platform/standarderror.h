// Standard error shut for a while, for libraries that write there themselves: the XCB
// library writes an X server's reason for refusing a connection, at every try.
#pragma once

namespace picker {

class StandardErrorShut {
 public:
  // From here on, what is written to standard error (file descriptor 2) goes nowhere.
  StandardErrorShut();
  StandardErrorShut(const StandardErrorShut&) = delete;
  StandardErrorShut& operator=(const StandardErrorShut&) = delete;
  ~StandardErrorShut() { Reopen(); }

  // Standard error writes where it wrote before; once is enough, again does nothing.
  void Reopen();

 private:
  int saved_ = -1;
};

}  // namespace picker
