#include "platform/startupguard.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/platformchoice.h"
#include "platform/core/startuprefusal.h"
#include "platform/desktopservices.h"
#include "platform/standarderror.h"
#include "wayland/waylanddisplayprobe.h"
#include "x11/x11displayprobe.h"

namespace picker {

namespace {

// A message held back while the application object is made: Qt's with its context, or
// a line of the Wayland library's (`raw`).
struct HeldMessage {
  bool raw = false;
  QtMsgType type = QtDebugMsg;
  std::optional<std::string> file, function, category;  // as Qt gave them, null or not
  int line = 0;
  QString text;
};

std::optional<std::string> Copy(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

const char* Pointer(const std::optional<std::string>& text) {
  return text ? text->c_str() : nullptr;
}

// Writes a held message as it would have been written when it came.
void Send(const HeldMessage& m, QtMessageHandler handler) {
  if (m.raw) {
    std::fputs(m.text.toLocal8Bit().constData(), stderr);
    return;
  }
  handler(m.type,
          QMessageLogContext(Pointer(m.file), m.line, Pointer(m.function), Pointer(m.category)),
          m.text);
}

struct Held {
  std::mutex mutex;
  QtMessageHandler previous = nullptr;
  std::vector<HeldMessage> messages;
  std::vector<PluginAttempt> attempts;
  // Set while Qt connects to an X server that refused the guard's own connection.
  std::unique_ptr<StandardErrorShut> shut;
};

Held& held() {
  static Held instance;
  return instance;
}

void ReopenStandardError() {
  if (held().shut) held().shut->Reopen();
}

[[noreturn]] void Refuse(const std::string& line) {
  ReopenStandardError();
  std::fputs((line + "\n").c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

// Probes only the displays the failed plugins were to use.
DisplayFacts FactsFor(const std::vector<PluginAttempt>& attempts) {
  DisplayFacts facts;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  facts.xDisplay = x ? x : "";
  facts.waylandSocket = WaylandSocketName(wayland ? wayland : "");
  for (const PluginAttempt& attempt : attempts) {
    if (!attempt.installed) continue;
    switch (FamilyOfPlatform(attempt.name)) {
      case PlatformFamily::kX11:
        facts.x = ProbeXDisplay(x);
        break;
      case PlatformFamily::kWayland:
        facts.wayland = WaylandStateOf(WaylandCompositorAnswers(), wayland ? wayland : "",
                                       runtimeDir ? runtimeDir : "");
        break;
      case PlatformFamily::kNone:
        break;
    }
  }
  return facts;
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  Held& h = held();
  std::unique_lock lock(h.mutex);
  const std::string message = text.toStdString();
  if (auto attempt = PluginAttemptOfMessage(message)) h.attempts.push_back(*attempt);
  if (type == QtFatalMsg && IsPlatformPluginFailure(message)) {
    const std::vector<PluginAttempt> attempts = h.attempts;
    lock.unlock();
    Refuse(PlatformRefusal(attempts, FactsFor(attempts)));
  }
  if (type == QtFatalMsg) {
    // Any other fatal error: Qt's own report, after what it said before; Qt then aborts.
    ReopenStandardError();
    for (const HeldMessage& m : h.messages) Send(m, h.previous);
    h.messages.clear();
    h.previous(type, context, text);
    return;
  }
  h.messages.push_back({false, type, Copy(context.file), Copy(context.function),
                        Copy(context.category), context.line, text});
}

void HoldWaylandLine(const std::string& line) {
  Held& h = held();
  const std::lock_guard lock(h.mutex);
  h.messages.push_back({true, QtWarningMsg, {}, {}, {}, 0, QString::fromStdString(line)});
}

// Whether Qt will first try an X server: the platform named first is X11's, or none is.
bool QtTriesX11First() {
  const std::string platforms = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
  const std::string first = platforms.substr(0, platforms.find(';'));
  return first.empty() || FamilyOfPlatform(first) == PlatformFamily::kX11;
}

}  // namespace

StartupGuard::StartupGuard() {
  RouteWaylandLog(HoldWaylandLine);
  held().previous = qInstallMessageHandler(HoldMessage);
  // An X server that turns a connection away has the XCB library write the server's reason
  // on standard error, at Qt's try too: asked first, silently, and when it refuses,
  // standard error stays shut while Qt tries, until the refusal or the application.
  const char* x = std::getenv("DISPLAY");
  if (x && *x && QtTriesX11First() && ProbeXDisplay(x) == XDisplayState::kUnreachable) {
    held().shut = std::make_unique<StandardErrorShut>();
  }
}

StartupGuard::~StartupGuard() {
  Release();
}

bool StartupGuard::DisplayUsable() {
  if (RunningPlatformFamily() == PlatformFamily::kX11) {
    if (auto refusal = ScreenDepthRefusal(X11ScreenDepth())) {
      ReopenStandardError();
      std::fputs((*refusal + "\n").c_str(), stderr);
      // Whatever Qt says while the program winds down goes unsaid, by a handler that keeps
      // nothing (it may still be called after the held messages are gone).
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
      RouteWaylandLog([](const std::string&) {});
      released_ = true;
      return false;
    }
  }
  Release();
  return true;
}

void StartupGuard::Release() {
  if (released_) return;
  released_ = true;
  ReopenStandardError();
  Held& h = held();
  std::vector<HeldMessage> messages;
  {
    const std::lock_guard lock(h.mutex);
    qInstallMessageHandler(h.previous);
    RouteWaylandLog(nullptr);
    messages.swap(h.messages);
  }
  for (const HeldMessage& m : messages) Send(m, h.previous);
}

}  // namespace picker
