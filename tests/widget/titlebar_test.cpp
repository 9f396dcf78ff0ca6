// The title bar a window draws itself where the desktop draws no frame: what it shows,
// what its button and a double click do, and that both windows keep their controls'
// places in the client area below it.
#include "widgets/titlebar.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "about/infoform.h"
#include "picker/mainform.h"
#include "support/fake_services.h"
#include "support/widget_probes.h"

namespace picker::testing {
namespace {

struct Framed {
  QString name;
  QRect geometry;  // from the window's corner
};

// Every named widget of `window` but the bar's own, where it lies in the window.
std::vector<Framed> NamedPlaces(QWidget* window) {
  std::vector<Framed> found;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->objectName().isEmpty() || widget->objectName().startsWith("TitleBar") ||
        widget->objectName() == "ClientArea") {
      continue;
    }
    found.push_back(
        {widget->objectName(), QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())});
  }
  return found;
}

TitleBar* BarOf(QWidget* window) {
  return window->findChild<TitleBar*>("TitleBar");
}

QAbstractButton* CloseOf(QWidget* window) {
  return window->findChild<QAbstractButton*>("TitleBarClose");
}

TEST(ClientAreaTest, AFramedWindowIsItsOwnClientArea) {
  FakeFrames frames;
  QWidget window(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  ClientArea client(&window, frames);
  client.SetFixedSize(220, 106);
  EXPECT_EQ(client.Widget(), &window);
  EXPECT_EQ(client.Top(), 0);
  EXPECT_EQ(window.size(), QSize(220, 106));
  EXPECT_EQ(BarOf(&window), nullptr);
  EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(ClientAreaTest, AnUnframedWindowGrowsByItsBarAndAsksForNoFrame) {
  FakeFrames frames;
  frames.ownTitleBar = true;
  QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  ClientArea client(&window, frames);
  client.SetFixedSize(220, 106);
  TitleBar* bar = BarOf(&window);
  ASSERT_NE(bar, nullptr);
  EXPECT_GT(client.Top(), 0);
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 220, client.Top()));
  EXPECT_EQ(client.Widget()->geometry(), QRect(0, client.Top(), 220, 106));
  EXPECT_EQ(window.size(), QSize(220, 106 + client.Top()));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  // The toolkit keeps the frameless hint only without a title or buttons asked for; the
  // rest of the window's flags stay.
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  // A larger client area later: the bar keeps its height and follows the width.
  client.SetFixedSize(300, 258);
  EXPECT_EQ(window.size(), QSize(300, 258 + client.Top()));
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, client.Top()));
}

TEST(TitleBarTest, ShowsTheTitleFromItsStartCutAtItsEnd) {
  FakeFrames frames;
  frames.ownTitleBar = true;
  QWidget window;
  ClientArea client(&window, frames);
  client.SetFixedSize(220, 106);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  TitleBar* bar = BarOf(&window);
  const QString ellipsis = QString(QChar(0x2026));
  const struct {
    const char* title;
    bool fits;
  } cases[] = {
      {"picker", true},
      {"picker Ver.0.5.9.20 - MainForm", false},
      {"picker Ver. - MainForm and a good deal more of a title than the bar can hold", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    window.setWindowTitle(c.title);
    const QString shown = bar->ShownTitle();
    // What the bar draws is that text, once, and nothing else.
    EXPECT_EQ(DrawnTexts(bar).Texts(), QStringList{shown});
    if (c.fits) {
      EXPECT_EQ(shown, c.title);
    } else {
      ASSERT_TRUE(shown.endsWith(ellipsis)) << shown.toStdString();
      const QString kept = shown.chopped(ellipsis.size());
      EXPECT_GE(kept.size(), 6);
      EXPECT_TRUE(QString(c.title).startsWith(kept)) << shown.toStdString();
    }
    // It fits left of the close button.
    EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown), CloseOf(&window)->x());
  }
}

TEST(TitleBarTest, ItsOnlyButtonClosesTheWindowAndADoubleClickKeepsItsSizeAndPlace) {
  FakeFrames frames;
  frames.ownTitleBar = true;
  QWidget window;
  window.setWindowTitle("picker Ver.0.5.9.20 - MainForm");
  ClientArea client(&window, frames);
  client.SetFixedSize(220, 106);
  window.move(100, 80);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  TitleBar* bar = BarOf(&window);
  // No maximise, no minimise: the close button is the bar's one button, and the window
  // asks for neither.
  EXPECT_EQ(bar->findChildren<QAbstractButton*>().size(), 1);
  EXPECT_FALSE(window.windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(CloseOf(&window)->focusPolicy(), Qt::NoFocus);
  const QRect before = window.geometry();
  QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(40, bar->height() / 2));
  QTest::qWait(50);
  EXPECT_EQ(window.windowState(), Qt::WindowNoState);
  EXPECT_EQ(window.geometry(), before);
  EXPECT_TRUE(window.isVisible());
  QAbstractButton* close = CloseOf(&window);
  QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
  EXPECT_FALSE(window.isVisible());
}

TEST(TitleBarTest, TheMainWindowKeepsItsControlsWhereTheyAreBelowTheBar) {
  FakeServices framed;
  TMainForm plain(framed.services);
  FakeServices unframed;
  unframed.frames.ownTitleBar = true;
  TMainForm titled(unframed.services);
  const int top = BarOf(&titled)->height();
  EXPECT_EQ(titled.size(), plain.size() + QSize(0, top));
  // The bar shows the window's own title, from its start.
  EXPECT_TRUE(titled.windowTitle().startsWith(BarOf(&titled)->ShownTitle().left(10)));
  EXPECT_GE(BarOf(&titled)->ShownTitle().size(), 10);
  const std::vector<Framed> expected = NamedPlaces(&plain);
  const std::vector<Framed> got = NamedPlaces(&titled);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(expected[i].name.toStdString());
    EXPECT_EQ(got[i].name, expected[i].name);
    EXPECT_EQ(got[i].geometry, expected[i].geometry.translated(0, top));
  }
  // PALLET grows the client area to its full height, the bar above it.
  titled.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&titled));
  auto* pallet = titled.findChild<QCheckBox*>("CboxShowPallet");
  QTest::mouseClick(pallet, Qt::LeftButton, Qt::NoModifier, QPoint(5, pallet->height() / 2));
  EXPECT_EQ(titled.size(), QSize(TMainForm::kClientWidth, TMainForm::kFullHeight + top));
  // The bar's button closes the window as Esc does.
  QAbstractButton* close = CloseOf(&titled);
  QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
  EXPECT_FALSE(titled.isVisible());
}

class StillSystem : public SystemInfo {
 public:
  std::string OsVersionText() override { return "Debian GNU/Linux 12 (bookworm)"; }
  std::string PhysicalMemoryText() override { return "free physical memory:1KB/2KB"; }
};

TEST(TitleBarTest, TheAboutWindowKeepsItsPanelBelowTheBarAndItsButtonClosesIt) {
  StillSystem system;
  QWidget mainWindow;
  FakeServices framed;
  TInfoForm plain(framed.services, system, "/opt/x/picker", &mainWindow);
  FakeServices unframed;
  unframed.frames.ownTitleBar = true;
  TInfoForm titled(unframed.services, system, "/opt/x/picker", &mainWindow);
  const int top = BarOf(&titled)->height();
  EXPECT_EQ(titled.size(), plain.size() + QSize(0, top));
  const std::vector<Framed> expected = NamedPlaces(&plain);
  const std::vector<Framed> got = NamedPlaces(&titled);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(expected[i].name.toStdString());
    EXPECT_EQ(got[i].name, expected[i].name);
    EXPECT_EQ(got[i].geometry, expected[i].geometry.translated(0, top));
  }
  // Shown modally, it ends when its bar's button is clicked, as by its frame's.
  QTimer::singleShot(0, &titled, [&titled] {
    QAbstractButton* close = CloseOf(&titled);
    QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
  });
  // A button that closes nothing fails the test instead of leaving it waiting.
  QTimer::singleShot(10000, &titled, [&titled] { titled.accept(); });
  EXPECT_EQ(titled.exec(), QDialog::Rejected);
  EXPECT_FALSE(titled.isVisible());
}

}  // namespace
}  // namespace picker::testing
