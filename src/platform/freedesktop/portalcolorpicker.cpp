#include "portalcolorpicker.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>
#include <QVariantMap>
#include <atomic>
#include <functional>

#include "platform/core/screenpicklogic.h"

namespace picker {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
constexpr uint kFirstVersionWithPickColor = 2;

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

}  // namespace

// Receives the portal's answer to one request.
class PortalResponse : public QObject {
  Q_OBJECT

 public:
  bool arrived = false;
  uint code = 2;
  QVariantMap results;

 public Q_SLOTS:
  void Response(uint response, const QVariantMap& answer) {
    arrived = true;
    code = response;
    results = answer;
    Q_EMIT Arrived();
  }

 Q_SIGNALS:
  void Arrived();
};

PortalColorPicker::PortalColorPicker(std::chrono::milliseconds answerBound,
                                     std::chrono::milliseconds pickBound)
    : answerBound_(answerBound), pickBound_(pickBound) {}

bool PortalColorPicker::Available() const {
  if (!QDBusConnection::sessionBus().isConnected()) return false;
  QDBusMessage get =
      QDBusMessage::createMethodCall(kService, kPath, "org.freedesktop.DBus.Properties", "Get");
  get << kScreenshot << QStringLiteral("version");
  const QDBusMessage reply = Call(get, answerBound_);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  const QVariant version = reply.arguments().first().value<QDBusVariant>().variant();
  return version.toUInt() >= kFirstVersionWithPickColor;
}

namespace {

// Where the portal answers a request made with `token`: a path derived from the caller's
// bus name and the token.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
  QString sender = bus.baseService().mid(1);
  sender.replace('.', '_');
  return kPath + "/request/" + sender + "/" + token;
}

// The colour of a successful pick's results: three fractions 0..1.
std::optional<TColor> ColourOfResults(const QVariantMap& results) {
  const QVariant color = results.value("color");
  if (!color.canConvert<QDBusArgument>()) return std::nullopt;
  const QDBusArgument argument = color.value<QDBusArgument>();
  if (argument.currentSignature() != "(ddd)") return std::nullopt;
  double red = 0, green = 0, blue = 0;
  argument.beginStructure();
  argument >> red >> green >> blue;
  argument.endStructure();
  return ColorFromFractions(red, green, blue);
}

}  // namespace

std::optional<TColor> PortalColorPicker::PickColor() const {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The wait below runs the program's events: a second pick started meanwhile would
  // stack a second overlay on the first, so it gives no colour instead.
  if (!bus.isConnected() || picking_) return std::nullopt;
  picking_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{picking_};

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

  QDBusMessage pick = QDBusMessage::createMethodCall(kService, kPath, kScreenshot, "PickColor");
  pick << QString() << QVariantMap{{"handle_token", token}};
  auto withdraw = [&](const QString& path) {
    bus.call(QDBusMessage::createMethodCall(kService, path, kRequest, "Close"), QDBus::NoBlock);
  };
  const QDBusMessage reply = Call(pick, answerBound_);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    stopListening(requestPath);
    // A portal that never replied may still have made the request (and shown its picker)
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

  WaitUntil(&response, &PortalResponse::Arrived, pickBound_,
            [&response] { return response.arrived; });
  stopListening(requestPath);
  if (!response.arrived) {
    // The user never picked, or the program is closing: withdraw the request so that the
    // portal closes its picker where its backend lets it.
    withdraw(requestPath);
    return std::nullopt;
  }
  if (response.code != 0) return std::nullopt;  // 1: cancelled, 2: failed
  return ColourOfResults(response.results);
}

}  // namespace picker

#include "portalcolorpicker.moc"
