#include "platform/freedesktop/sessionbusentry.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <map>

namespace picker {

namespace {

const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
const QString kApplicationInterface = QStringLiteral("org.freedesktop.Application");
// RequestName's flag: no queue behind another owner; the name stays with the first.
constexpr uint kDoNotQueue = 4;

// The platform data's text entries (a{sv}; other values are of no use here).
std::map<std::string, std::string> TextEntries(const QVariantMap& platformData) {
  std::map<std::string, std::string> texts;
  for (auto entry = platformData.cbegin(); entry != platformData.cend(); ++entry) {
    QVariant value = entry.value();
    if (value.canConvert<QDBusVariant>()) value = qvariant_cast<QDBusVariant>(value).variant();
    if (value.typeId() == QMetaType::QString) {
      texts[entry.key().toStdString()] = value.toString().toStdString();
    }
  }
  return texts;
}

}  // namespace

// The exported object. Its slots answer the bus at once and hand the request on through
// the event loop, so that a pick that fails reports to the user, not to the caller.
class ApplicationInterface : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

 public:
  explicit ApplicationInterface(DesktopEntry::Answer answer) : answer_(std::move(answer)) {}

 public slots:
  void Activate(const QVariantMap& platformData) { Hand(DesktopRequest::kShow, platformData); }

  // The picker opens no files: an Open shows the window as Activate does.
  void Open(const QStringList& uris, const QVariantMap& platformData) {
    (void)uris;
    Hand(DesktopRequest::kShow, platformData);
  }

  void ActivateAction(const QString& name, const QVariantList& parameter,
                      const QVariantMap& platformData) {
    const std::optional<DesktopRequest> request = RequestOfAction(name.toStdString());
    if (!request || !parameter.isEmpty()) {
      sendErrorReply(
          QDBusError::InvalidArgs,
          QStringLiteral("No action %1 with %2 parameters").arg(name).arg(parameter.size()));
      return;
    }
    Hand(*request, platformData);
  }

 private:
  void Hand(DesktopRequest request, const QVariantMap& platformData) {
    QMetaObject::invokeMethod(
        this,
        [this, request, token = ActivationTokenOf(TextEntries(platformData))] {
          answer_(request, token);
        },
        Qt::QueuedConnection);
  }

  DesktopEntry::Answer answer_;
};

SessionBusEntry::SessionBusEntry(std::string appId) : appId_(std::move(appId)) {}

SessionBusEntry::~SessionBusEntry() {
  if (interface_) {
    QDBusConnection::sessionBus().unregisterObject(
        QString::fromStdString(ApplicationObjectPath(appId_)));
  }
}

void SessionBusEntry::Offer(Answer answer) {
  if (interface_ || !IsBusName(appId_)) return;
  // The toolkit's accessibility bridge has connected to the session bus already: this
  // costs no round trip. Without a bus it is not connected, and nothing is offered.
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  interface_ = std::make_unique<ApplicationInterface>(std::move(answer));
  // The object first, so that the calls that follow the name's arrival find it.
  if (!bus.registerObject(QString::fromStdString(ApplicationObjectPath(appId_)),
                          kApplicationInterface, interface_.get(),
                          QDBusConnection::ExportAllSlots)) {
    interface_.reset();
    return;
  }
  QDBusMessage request = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService,
                                                        QStringLiteral("RequestName"));
  request << QString::fromStdString(appId_) << kDoNotQueue;
  // Sent, not awaited: whether the name came does not change what this instance does.
  bus.send(request);
}

}  // namespace picker

#include "sessionbusentry.moc"
