// The screen reader's choice among its sources and its notice, and the desktop portal's colour
// picker against a stand-in portal on a private session bus (the stand-in answers on a
// connection of its own, as another process would).
#include <gtest/gtest.h>

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTest>
#include <QTimer>

#include "platform/core/screenpicklogic.h"
#include "platform/desktopscreenreader.h"
#include "platform/freedesktop/portalcolorpicker.h"
#include "platform/freedesktop/portalpicksource.h"
#include "platform/screensource.h"

namespace picker {
namespace {

using namespace std::chrono_literals;

enum class Answer {
  kColor,             // a colour, after the call has returned
  kColorBeforeReply,  // a colour, sent before the call's own reply
  kCancelled,         // the user cancelled (the answer still carries a colour)
  kNotAColor,         // success, but "color" holds a text
  kNotFractions,      // success, but "color" is a structure of three whole numbers
  kNever,             // the call returns, but no answer follows
  kNoReply,           // the call itself never returns (a portal without a backend)
};

// One request object of the portal: records whether the caller withdrew it.
class FakeRequest : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

 public:
  bool closed = false;

 public Q_SLOTS:
  void Close() { closed = true; }
};

class FakeScreenshot : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
  Q_PROPERTY(uint version READ version)

 public:
  FakeScreenshot(QObject* portal, QDBusConnection bus) : QDBusAbstractAdaptor(portal), bus_(bus) {}

  uint version() const { return versionValue; }

  uint versionValue = 2;
  Answer answer = Answer::kColor;
  double red = 0.2, green = 0.4, blue = 0.6;
  QStringList calls;  // "parent|handle_token" per call
  FakeRequest request;

 public Q_SLOTS:
  QDBusObjectPath PickColor(const QString& parentWindow, const QVariantMap& options,
                            const QDBusMessage& message) {
    const QString token = options.value("handle_token").toString();
    calls << parentWindow + "|" + token;
    QString sender = message.service().mid(1);
    sender.replace('.', '_');
    const QString path = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
    bus_.registerObject(path, &request, QDBusConnection::ExportAllSlots);
    switch (answer) {
      case Answer::kColorBeforeReply:
        Respond(path, 0, ColorResult());
        break;
      case Answer::kColor:
        Later(path, 0, ColorResult());
        break;
      case Answer::kCancelled:
        Later(path, 1, ColorResult());
        break;
      case Answer::kNotAColor:
        Later(path, 0, {{"color", QString("red")}});
        break;
      case Answer::kNotFractions: {
        QDBusArgument color;
        color.beginStructure();
        color << 255 << 0 << 128;
        color.endStructure();
        Later(path, 0, {{"color", QVariant::fromValue(color)}});
        break;
      }
      case Answer::kNever:
        break;
      case Answer::kNoReply:
        message.setDelayedReply(true);
        break;
    }
    return QDBusObjectPath(path);
  }

 private:
  QVariantMap ColorResult() const {
    QDBusArgument color;
    color.beginStructure();
    color << red << green << blue;
    color.endStructure();
    return {{"color", QVariant::fromValue(color)}};
  }
  void Respond(const QString& path, uint code, const QVariantMap& results) {
    QDBusMessage signal =
        QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
    signal << code << results;
    bus_.send(signal);
  }
  void Later(const QString& path, uint code, const QVariantMap& results) {
    QTimer::singleShot(20, this, [=, this] { Respond(path, code, results); });
  }

  QDBusConnection bus_;
};

// The stand-in portal, on the session bus under the portal's well-known name.
class FakePortal {
 public:
  FakePortal()
      : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-portal")),
        screenshot_(new FakeScreenshot(&object_, bus_)) {
    EXPECT_TRUE(bus_.registerObject("/org/freedesktop/portal/desktop", &object_,
                                    QDBusConnection::ExportAdaptors));
    EXPECT_TRUE(bus_.registerService("org.freedesktop.portal.Desktop"));
  }
  ~FakePortal() {
    bus_.unregisterService("org.freedesktop.portal.Desktop");
    bus_.unregisterObject("/org/freedesktop/portal/desktop");
    QDBusConnection::disconnectFromBus("fake-portal");
  }
  FakeScreenshot& operator*() { return *screenshot_; }
  FakeScreenshot* operator->() { return screenshot_; }

 private:
  QDBusConnection bus_;
  QObject object_;
  FakeScreenshot* screenshot_;
};

class PortalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "needs a session bus";
  }
  PortalColorPicker picker{2s, 2s};
};

TEST_F(PortalTest, AbsentPortalOrOneWithoutPickColorIsNotAvailable) {
  EXPECT_FALSE(picker.Available());
  EXPECT_EQ(picker.PickColor(), std::nullopt);
  FakePortal portal;
  portal->versionValue = 1;
  EXPECT_FALSE(picker.Available());
  portal->versionValue = 2;
  EXPECT_TRUE(picker.Available());
}

TEST_F(PortalTest, PickedColourArrivesWhetherBeforeOrAfterTheCallsReply) {
  FakePortal portal;
  for (Answer answer : {Answer::kColor, Answer::kColorBeforeReply}) {
    portal->answer = answer;
    EXPECT_EQ(picker.PickColor(), RgbColor(51, 102, 153));
  }
  ASSERT_EQ(portal->calls.size(), 2);
  // Each request has a token of its own, and no parent window is claimed.
  EXPECT_TRUE(portal->calls[0].startsWith("|picker"));
  EXPECT_NE(portal->calls[0], portal->calls[1]);
  portal->red = 1.0;
  portal->green = 0.0;
  portal->blue = 0.5;
  EXPECT_EQ(picker.PickColor(), RgbColor(255, 0, 128));
}

TEST_F(PortalTest, CancelledOrMalformedAnswerGivesNoColour) {
  FakePortal portal;
  // A cancelled answer carries a colour here: only its response code says no.
  portal->answer = Answer::kCancelled;
  EXPECT_EQ(picker.PickColor(), std::nullopt);
  // Not a structure at all, and a structure of the wrong members.
  for (Answer malformed : {Answer::kNotAColor, Answer::kNotFractions}) {
    portal->answer = malformed;
    EXPECT_EQ(picker.PickColor(), std::nullopt);
  }
  // The answers arrived rather than running into the bound: no request was withdrawn.
  // (The next call travels behind any withdrawal, so its answer shows it would have.)
  portal->answer = Answer::kColor;
  EXPECT_EQ(picker.PickColor(), RgbColor(51, 102, 153));
  EXPECT_FALSE(portal->request.closed);
}

TEST_F(PortalTest, PickNeverAnsweredEndsAtTheBoundAndWithdrawsTheRequest) {
  FakePortal portal;
  portal->answer = Answer::kNever;
  PortalColorPicker impatient(2s, 100ms);
  EXPECT_EQ(impatient.PickColor(), std::nullopt);
  // The withdrawal is sent without waiting: let it arrive.
  EXPECT_TRUE(QTest::qWaitFor([&] { return portal->request.closed; }, 10000));
}

TEST_F(PortalTest, CallNeverAnsweredEndsAtTheBoundAndWithdrawsTheRequest) {
  FakePortal portal;
  portal->answer = Answer::kNoReply;
  PortalColorPicker impatient(300ms, 2s);
  EXPECT_EQ(impatient.PickColor(), std::nullopt);
  EXPECT_TRUE(QTest::qWaitFor([&] { return portal->request.closed; }, 10000));
}

TEST_F(PortalTest, WaitKeepsTheProgramAnsweringAndRefusesASecondPick) {
  FakePortal portal;
  portal->answer = Answer::kNever;
  PortalColorPicker waiting(2s, 1500ms);
  bool answered = false;
  std::optional<TColor> second = RgbColor(1, 2, 3);
  QTimer::singleShot(50, [&] {
    answered = true;
    second = waiting.PickColor();
  });
  EXPECT_EQ(waiting.PickColor(), std::nullopt);
  EXPECT_TRUE(answered);
  EXPECT_EQ(second, std::nullopt);
  EXPECT_EQ(portal->calls.size(), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return portal->request.closed; }, 10000));
  // Once the first has ended, the next pick is asked for again.
  portal->answer = Answer::kColor;
  EXPECT_EQ(waiting.PickColor(), RgbColor(51, 102, 153));
}

TEST_F(PortalTest, QuittingDuringTheWaitEndsThePickAndWithdrawsIt) {
  FakePortal portal;
  portal->answer = Answer::kNever;
  PortalColorPicker waiting(2s, 60s);
  std::optional<TColor> picked = RgbColor(1, 2, 3);
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(50, [] { QCoreApplication::exit(0); });
    picked = waiting.PickColor();
    QCoreApplication::exit(0);
  });
  QCoreApplication::exec();
  EXPECT_EQ(picked, std::nullopt);
  EXPECT_TRUE(QTest::qWaitFor([&] { return portal->request.closed; }, 10000));
}

// A live read that stands in for the X server's.
class FakeLive : public LiveSource {
 public:
  FakeLive(bool available, std::function<PixelRead(QPoint)> read)
      : available_(available), read_(std::move(read)) {}
  std::string Unavailable() override { return available_ ? "" : "no X server"; }
  PixelRead Read(QPoint device) override { return read_(device); }
  std::optional<PixelBlock> Block(QPoint, int) override { return std::nullopt; }
  std::optional<QPoint> Cursor() override { return std::nullopt; }
  std::optional<bool> LeftButtonHeld() override { return true; }

 private:
  bool available_;
  std::function<PixelRead(QPoint)> read_;
};

// A capture that gives one output of one pixel, or is unavailable for `reason`.
class FakeCapture : public CaptureSource {
 public:
  explicit FakeCapture(std::string reason = {}, QString name = "out")
      : reason_(std::move(reason)), name_(std::move(name)) {}
  std::string Unavailable() override {
    ++asked;
    return reason_;
  }
  void Capture(ScreenReader::Captured done) override {
    done({{{name_, QRect(0, 0, 1, 1), QImage(1, 1, QImage::Format_RGB32)}}, ""});
  }
  int asked = 0;

 private:
  std::string reason_;
  QString name_;
};

// The way each source is named in the tests' lists.
enum class Way { kNoLive, kLive, kRefusingLive, kPick };

class ReaderTest : public ::testing::Test {
 protected:
  // A reader whose sources are `ways`, best first; the colour pick asks the (fake) portal.
  DesktopScreenReader Reader(std::vector<Way> ways) {
    return DesktopScreenReader([this, ways] {
      ScreenSources sources;
      for (Way way : ways) sources.push_back(Make(way));
      return sources;
    });
  }
  std::unique_ptr<ScreenSource> Make(Way way) {
    switch (way) {
      case Way::kNoLive:
        return std::make_unique<FakeLive>(false, [](QPoint) { return PixelRead{}; });
      case Way::kLive:
        return std::make_unique<FakeLive>(true, [this](QPoint) { return live; });
      case Way::kRefusingLive:
        return std::make_unique<FakeLive>(true, [this](QPoint) {
          ++reads;
          return PixelRead{std::nullopt, PixelReadFailure::kRefused};
        });
      case Way::kPick:
        return std::make_unique<PortalPickSource>(std::make_unique<PortalColorPicker>(2s, 2s));
    }
    return nullptr;
  }
  std::vector<std::string> notices;
  ScreenReader::Notice Record() {
    return [this](const std::string& message) { notices.push_back(message); };
  }
  PixelRead live{RgbColor(9, 8, 7), PixelReadFailure::kRefused};
  int reads = 0;
};

TEST_F(ReaderTest, NoWayToReadTheScreenIsToldOnce) {
  // No portal answers on this test's bus, and the live read is not available.
  for (auto ways : {std::vector<Way>{}, {Way::kNoLive}, {Way::kPick}, {Way::kPick, Way::kNoLive}}) {
    notices.clear();
    auto reader = Reader(ways);
    reader.SetUnavailableNotice(Record());
    EXPECT_EQ(reader.PixelAt(QPoint(1, 1)), std::nullopt);
    EXPECT_EQ(reader.PixelAt(QPoint(2, 2)), std::nullopt);
    EXPECT_EQ(notices, std::vector<std::string>{kScreenUnreadableText}) << ways.size();
  }
  // Without anyone to tell, nothing happens.
  auto quiet = Reader({});
  EXPECT_EQ(quiet.PixelAt(QPoint(1, 1)), std::nullopt);
}

TEST_F(ReaderTest, PortalTakesThePlaceOfThePixelRead) {
  FakePortal portal;
  auto reader = Reader({Way::kPick, Way::kLive});
  reader.SetUnavailableNotice(Record());
  EXPECT_EQ(reader.PixelAt(QPoint(5, 5)), RgbColor(51, 102, 153));
  // A cancelled pick is the user's choice, not a failure of the desktop.
  portal->answer = Answer::kCancelled;
  EXPECT_EQ(reader.PixelAt(QPoint(5, 5)), std::nullopt);
  EXPECT_TRUE(notices.empty());
}

TEST_F(ReaderTest, RefusedDirectReadHandsOverToThePortal) {
  // XWayland refuses every read of its root window: the portal answers instead, from
  // then on without asking the X server again.
  FakePortal portal;
  auto reader = Reader({Way::kRefusingLive, Way::kPick});
  reader.SetUnavailableNotice(Record());
  EXPECT_EQ(reader.PixelAt(QPoint(5, 5)), RgbColor(51, 102, 153));
  EXPECT_EQ(reader.PixelAt(QPoint(6, 6)), RgbColor(51, 102, 153));
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(notices.empty());
}

TEST_F(ReaderTest, DirectReadKeepsItsPlaceWhereItWorksOrFailsOffScreen) {
  using Failure = PixelReadFailure;
  FakePortal portal;
  for (PixelRead result : {PixelRead{RgbColor(9, 8, 7), Failure::kRefused},
                           PixelRead{std::nullopt, Failure::kOffScreen}}) {
    live = result;
    auto reader = Reader({Way::kLive, Way::kPick});
    reader.SetUnavailableNotice(Record());
    EXPECT_EQ(reader.PixelAt(QPoint(5, 5)), result.color);
  }
  EXPECT_TRUE(portal->calls.isEmpty());
  EXPECT_TRUE(notices.empty());
}

TEST_F(ReaderTest, RefusedDirectReadWithoutAPortalIsToldOnce) {
  for (auto ways : {std::vector<Way>{Way::kRefusingLive}, {Way::kRefusingLive, Way::kPick}}) {
    notices.clear();
    auto reader = Reader(ways);
    reader.SetUnavailableNotice(Record());
    EXPECT_EQ(reader.PixelAt(QPoint(1, 1)), std::nullopt);
    EXPECT_EQ(reader.PixelAt(QPoint(2, 2)), std::nullopt);
    EXPECT_EQ(notices, std::vector<std::string>{kScreenUnreadableText});
  }
  // A portal on the bus is not used where the list leaves it out, nor one before the
  // refusing read (it was passed over when the read was chosen).
  FakePortal portal;
  notices.clear();
  auto xOnly = Reader({Way::kRefusingLive});
  xOnly.SetUnavailableNotice(Record());
  EXPECT_EQ(xOnly.PixelAt(QPoint(1, 1)), std::nullopt);
  EXPECT_TRUE(portal->calls.isEmpty());
}

TEST_F(ReaderTest, CaptureTakesTheFirstCaptureSourceThatWorksAndNeverTakesReads) {
  FakePortal portal;
  struct Case {
    std::vector<std::string> reasons;  // one capture source each, "" available
    std::string failure;               // what a capture says when none is
    int chosen;                        // the index of the source captured from
  } cases[] = {
      {{}, "The screen cannot be captured here.", -1},
      {{"no screencopy"}, "no screencopy", -1},
      {{"no screencopy", "not granted"}, "not granted", -1},
      {{"", "not granted"}, "", 0},
      {{"no screencopy", ""}, "", 1},
  };
  for (const Case& c : cases) {
    std::vector<FakeCapture*> made;
    DesktopScreenReader reader([&] {
      ScreenSources sources;
      for (std::size_t i = 0; i < c.reasons.size(); ++i) {
        auto source = std::make_unique<FakeCapture>(c.reasons[i], QString::number(i));
        made.push_back(source.get());
        sources.push_back(std::move(source));
      }
      sources.push_back(Make(Way::kPick));
      return sources;
    });
    EXPECT_EQ(reader.CapturesScreen(), c.chosen >= 0);
    ScreenCapture got{{}, "not called"};
    reader.CaptureScreen([&](ScreenCapture capture) { got = std::move(capture); });
    EXPECT_EQ(got.failure, c.failure);
    ASSERT_EQ(got.outputs.size(), c.chosen >= 0 ? 1u : 0u);
    if (c.chosen >= 0) {
      EXPECT_EQ(got.outputs[0].screenName, QString::number(c.chosen));
    }
    // Chosen once: asking again asks no source again.
    reader.CapturesScreen();
    for (FakeCapture* source : made) EXPECT_LE(source->asked, 1);
    // A read goes to the colour pick, not to a capture.
    EXPECT_EQ(reader.PixelAt(QPoint(1, 1)), RgbColor(51, 102, 153));
  }
}

TEST_F(ReaderTest, SourcesAreMadeAtTheFirstAskOnly) {
  int made = 0;
  DesktopScreenReader reader([&] {
    ++made;
    return ScreenSources{};
  });
  EXPECT_EQ(made, 0);
  reader.LeftButtonHeld();
  reader.CapturesScreen();
  reader.PixelAt(QPoint(1, 1));
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace picker

#include "screenreader_test.moc"
