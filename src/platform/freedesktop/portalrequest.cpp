#include "platform/freedesktop/portalrequest.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <functional>

namespace picker {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// Runs the program's events until `done` reports true, `signalSource` emits `signal`, or
// `bound` passes.
template <typename Source, typename Signal>
void WaitUntil(Source* signalSource, Signal signal, std::chrono::milliseconds bound,
               const std::function<bool()>& done) {
  if (done()) return;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(signalSource, signal, &loop, &QEventLoop::quit);
  timer.start(bound);
  if (!done()) loop.exec();
}

// Sends `call` without blocking the event loop (a blocking call would hold up the
// program's painting) and returns the reply, or an error message after `bound`.
QDBusMessage Call(const QDBusMessage& call, std::chrono::milliseconds bound) {
  QDBusPendingCallWatcher watcher(
      QDBusConnection::sessionBus().asyncCall(call, static_cast<int>(bound.count())));
  WaitUntil(&watcher, &QDBusPendingCallWatcher::finished, bound,
            [&watcher] { return watcher.isFinished(); });
  if (!watcher.isFinished()) return call.createErrorReply(QDBusError::Timeout, "no answer");
  return watcher.reply();
}

// Where the portal answers a request made with `token`: a path derived from the caller's
// bus name and the token.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
  QString sender = bus.baseService().mid(1);
  sender.replace('.', '_');
  return kPath + "/request/" + sender + "/" + token;
}

}  // namespace

// Receives the portal's answer to one request.
class PortalResponse : public QObject {
  Q_OBJECT

 public:
  bool arrived = false;
  PortalAnswer answer;

 public Q_SLOTS:
  void Response(uint response, const QVariantMap& results) {
    arrived = true;
    answer = {response, results};
    Q_EMIT Arrived();
  }

 Q_SIGNALS:
  void Arrived();
};

uint PortalVersion(const QString& interface, std::chrono::milliseconds bound) {
  if (!QDBusConnection::sessionBus().isConnected()) return 0;
  QDBusMessage get =
      QDBusMessage::createMethodCall(kService, kPath, "org.freedesktop.DBus.Properties", "Get");
  get << interface << QStringLiteral("version");
  const QDBusMessage reply = Call(get, bound);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return 0;
  return reply.arguments().first().value<QDBusVariant>().variant().toUInt();
}

std::optional<PortalAnswer> AskPortal(const QString& interface, const QString& method,
                                      QVariantMap options, std::chrono::milliseconds callBound,
                                      std::chrono::milliseconds answerBound) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return std::nullopt;

  // The portal answers on a request object whose path it derives from our bus name and
  // a token of ours: listen there before asking, so that no answer is missed.
  static std::atomic<int> serial = 0;
  const QString token = QStringLiteral("picker%1").arg(++serial);
  QString requestPath = RequestPath(bus, token);

  PortalResponse response;
  auto listen = [&](const QString& path) {
    return bus.connect(kService, path, kRequest, "Response", &response,
                       SLOT(Response(uint, QVariantMap)));
  };
  auto stopListening = [&](const QString& path) {
    bus.disconnect(kService, path, kRequest, "Response", &response,
                   SLOT(Response(uint, QVariantMap)));
  };
  if (!listen(requestPath)) return std::nullopt;

  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, interface, method);
  options.insert("handle_token", token);
  call << QString() << options;
  auto withdraw = [&](const QString& path) {
    bus.call(QDBusMessage::createMethodCall(kService, path, kRequest, "Close"), QDBus::NoBlock);
  };
  const QDBusMessage reply = Call(call, callBound);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    stopListening(requestPath);
    // A portal that never replied may still have made the request (and shown its dialog)
    // at the path it derives from our token.
    withdraw(requestPath);
    return std::nullopt;
  }
  // Older portals choose the request path themselves.
  const QString handle = reply.arguments().first().value<QDBusObjectPath>().path();
  if (!handle.isEmpty() && handle != requestPath) {
    stopListening(requestPath);
    requestPath = handle;
    if (!listen(requestPath)) return std::nullopt;
  }

  WaitUntil(&response, &PortalResponse::Arrived, answerBound,
            [&response] { return response.arrived; });
  stopListening(requestPath);
  if (!response.arrived) {
    // The user never answered, or the program is closing: withdraw the request.
    withdraw(requestPath);
    return PortalAnswer{kPortalNoAnswer, {}};
  }
  return response.answer;
}

}  // namespace picker

#include "portalrequest.moc"
