// The program's entry on a private session bus, called as a desktop calls it, from a
// connection of its own: the application id becomes the name's owner, the object answers
// org.freedesktop.Application at the id's path, each call reaches the program with the
// token from its platform data, and calls the program does not know are refused.
#include "platform/freedesktop/sessionbusentry.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>
#include <ostream>

namespace picker {
namespace {

const QString kId = QStringLiteral("org.example.PickerTest");
const QString kPath = QStringLiteral("/org/example/PickerTest");
const QString kInterface = QStringLiteral("org.freedesktop.Application");

struct Heard {
  DesktopRequest request;
  std::string token;
  bool operator==(const Heard&) const = default;
  friend void PrintTo(const Heard& h, std::ostream* out) {
    *out << "request " << static_cast<int>(h.request) << " token \"" << h.token << '"';
  }
};

class SessionBusEntryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    entry = new SessionBusEntry(kId.toStdString());
    entry->Offer([](DesktopRequest request, const std::string& token) {
      heard.push_back({request, token});
    });
  }
  static void TearDownTestSuite() { delete entry; }
  void SetUp() override { heard.clear(); }

  // A desktop's caller: another connection to the same bus.
  static QDBusConnection Caller() {
    static QDBusConnection caller =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("caller"));
    return caller;
  }
  // Calls `method` and runs the program's events while it waits (the callee is here).
  static QDBusMessage Call(const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(kId, kPath, kInterface, method);
    call.setArguments(arguments);
    QDBusMessage reply = Caller().call(call, QDBus::BlockWithGui, 5000);
    QTest::qWait(20);  // the request is handed on through the event loop
    return reply;
  }
  static QVariantMap Data(const char* key, const char* value) {
    return {
        {QString::fromLatin1(key), QVariant::fromValue(QDBusVariant(QString::fromLatin1(value)))}};
  }

  static inline SessionBusEntry* entry = nullptr;
  static inline std::vector<Heard> heard;
};

TEST_F(SessionBusEntryTest, TheApplicationIdIsTakenAsANameOnTheBus) {
  ASSERT_TRUE(Caller().isConnected());
  EXPECT_TRUE(
      QTest::qWaitFor([] { return Caller().interface()->isServiceRegistered(kId).value(); }, 5000));
  EXPECT_EQ(Caller().interface()->serviceOwner(kId).value(),
            QDBusConnection::sessionBus().baseService());
}

TEST_F(SessionBusEntryTest, EachCallReachesTheProgramWithItsToken) {
  const struct {
    const char* what;
    QString method;
    QVariantList arguments;
    Heard expected;
  } cases[] = {
      {"a launcher's click",
       "Activate",
       {Data("desktop-startup-id", "x11_TIME42")},
       {DesktopRequest::kShow, "x11_TIME42"}},
      {"a file to open",
       "Open",
       {QStringList{"file:///tmp/x.png"}, QVariantMap{}},
       {DesktopRequest::kShow, ""}},
      {"the action pick",
       "ActivateAction",
       {QString("pick"), QVariantList{}, Data("activation-token", "wl-7")},
       {DesktopRequest::kPick, "wl-7"}},
      {"the action pick-copy",
       "ActivateAction",
       {QString("pick-copy"), QVariantList{}, QVariantMap{}},
       {DesktopRequest::kPickAndCopy, ""}},
      {"a token that is no text",
       "ActivateAction",
       {QString("pick"), QVariantList{},
        QVariantMap{{"activation-token", QVariant::fromValue(QDBusVariant(7))}}},
       {DesktopRequest::kPick, ""}},
  };
  for (const auto& c : cases) {
    heard.clear();
    const QDBusMessage reply = Call(c.method, c.arguments);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
        << c.what << ": " << reply.errorMessage().toStdString();
    EXPECT_EQ(heard, std::vector<Heard>{c.expected}) << c.what;
  }
}

TEST_F(SessionBusEntryTest, UnknownActionsAndParametersAreRefusedAndReachNothing) {
  const struct {
    const char* what;
    QVariantList arguments;
  } cases[] = {
      {"an unknown action", {QString("quit"), QVariantList{}, QVariantMap{}}},
      {"a parameter",
       {QString("pick"), QVariantList{QVariant::fromValue(QDBusVariant(1))}, QVariantMap{}}},
  };
  for (const auto& c : cases) {
    const QDBusMessage reply = Call("ActivateAction", c.arguments);
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << c.what;
    EXPECT_EQ(reply.errorName().toStdString(), "org.freedesktop.DBus.Error.InvalidArgs") << c.what;
  }
  EXPECT_TRUE(heard.empty());
}

TEST_F(SessionBusEntryTest, AnIdThatCannotBeABusNameOffersNothing) {
  SessionBusEntry invalid("picker");
  bool answered = false;
  invalid.Offer([&](DesktopRequest, const std::string&) { answered = true; });
  EXPECT_EQ(QDBusConnection::sessionBus().objectRegisteredAt("/picker"), nullptr);
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace picker
