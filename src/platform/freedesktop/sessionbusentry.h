// The program as a D-Bus activatable application: org.freedesktop.Application at the
// object path of its application id, and the id claimed as a name on the session bus.
// The name is asked for without waiting for the answer, so start-up does not wait for the
// bus; the first instance keeps it, and a later one (started from a terminal) runs beside
// it without one.
#pragma once

#include <memory>
#include <string>

#include "platform/services.h"

namespace picker {

class ApplicationInterface;

class SessionBusEntry : public DesktopEntry {
 public:
  // `appId` is the application id: the desktop file's name and the bus name.
  explicit SessionBusEntry(std::string appId);
  ~SessionBusEntry() override;

  void Offer(Answer answer) override;

 private:
  std::string appId_;
  std::unique_ptr<ApplicationInterface> interface_;
};

}  // namespace picker
