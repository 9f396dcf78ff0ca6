// The About window's showing: modal over the main window, the main window's taskbar entry
// hidden meanwhile, the window freed afterwards, also when showing fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "infoform_fixture.h"

namespace picker::testing {
namespace {

// Asks the window manager nothing, and fails when asked to hide the entry.
class FailingTaskbar : public FakeTaskbar {
 public:
  void SetSkipTaskbar(QWidget* window, bool skip) override {
    FakeTaskbar::SetSkipTaskbar(window, skip);
    if (skip) throw Exception("taskbar unavailable");
  }
};

// Shows the About window through `show`, runs `whileOpen` once it is the active modal
// window, then closes it with a key press. A window still open after a generous bound is
// closed by force and reported.
void RunModal(const std::function<void()>& show, const std::function<void(TInfoForm*)>& whileOpen) {
  QTimer driver;
  driver.setSingleShot(true);
  QObject::connect(&driver, &QTimer::timeout, [&whileOpen] {
    ASSERT_TRUE(
        QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 30000));
    auto* form = qobject_cast<TInfoForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    whileOpen(form);
    QTest::keyClick(form, Qt::Key_Q);
  });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (auto* stuck = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ADD_FAILURE() << "the About window stayed open";
      stuck->reject();
    }
  });
  driver.start(0);
  guard.start(60000);
  show();
}

// A click that, like a user's, passes the application's modal blocking.
void ClickThroughTheWindowSystem(QWidget* widget) {
  QWindow* window = widget->window()->windowHandle();
  ASSERT_NE(window, nullptr);
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                    widget->mapTo(widget->window(), widget->rect().center()));
}

TEST_F(InfoFormTest, ShownModallyTaskbarHiddenAndFreedAfterwards) {
  auto* button = new QPushButton("x", mainWindow.get());
  int presses = 0;
  QObject::connect(button, &QPushButton::clicked, [&presses] { ++presses; });
  mainWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));

  std::vector<QPointer<TInfoForm>> shown;
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    fakes.taskbar.calls.clear();
    RunModal([&] { ShowInfoForm(fakes.services, mainWindow.get()); },
             [&](TInfoForm* form) {
               shown.push_back(form);
               EXPECT_EQ(form->parentWidget(), mainWindow.get());
               EXPECT_NE(form->windowModality(), Qt::NonModal);
               EXPECT_EQ(fakes.taskbar.calls,
                         (std::vector<std::pair<QWidget*, bool>>{{mainWindow.get(), true}}));
               ClickThroughTheWindowSystem(button);  // the main window takes no input
             });
    EXPECT_EQ(fakes.taskbar.calls, (std::vector<std::pair<QWidget*, bool>>{
                                       {mainWindow.get(), true}, {mainWindow.get(), false}}));
    EXPECT_TRUE(mainWindow->findChildren<TInfoForm*>().isEmpty());
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0].isNull());
  EXPECT_TRUE(shown[1].isNull());
  EXPECT_EQ(presses, 0);
  ClickThroughTheWindowSystem(button);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(InfoFormTest, FailureWhileShowingIsReportedAndTheWindowStillFreed) {
  FailingTaskbar taskbar;
  Services services{fakes.confiner, fakes.screen, fakes.clipboard,  fakes.shell,
                    taskbar,        fakes.frames, fakes.pickPointer};
  mainWindow->show();
  QPointer<TInfoForm> shown;
  RunModal([&] { ShowInfoForm(services, mainWindow.get()); },
           [&](TInfoForm* form) { shown = form; });
  EXPECT_EQ(errors, std::vector<std::string>{"taskbar unavailable"});
  EXPECT_TRUE(shown.isNull());
  // The entry is given back even though hiding it failed half-way.
  EXPECT_EQ(taskbar.calls, (std::vector<std::pair<QWidget*, bool>>{{mainWindow.get(), true},
                                                                   {mainWindow.get(), false}}));
}

}  // namespace
}  // namespace picker::testing
