// An About window over fake services and a fake system, with helpers that find its
// controls by their object names and drive it as a user would: clicks, keys, pixels.
// Tests never reach into the window's own code.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "about/infoform.h"
#include "picker/application.h"
#include "support/fake_services.h"

namespace picker::testing {

inline constexpr char kProgram[] = "/opt/picker tools/my.tool.exe";  // no such file: no version

// The labels in their designed order, and the five of them that react to a click.
inline const char* const kLabelNames[] = {
    "LblExeName", "LblExeVersion", "lblComment",   "LblLaunchOnDesktop", "LblOpenFolderIn",
    "lblURL",     "lblMail",       "LblOsVersion", "LblMemPhys"};
inline const char* const kLinkNames[] = {"LblExeName", "LblLaunchOnDesktop", "LblOpenFolderIn",
                                         "lblURL", "lblMail"};

class FakeSystemInfo : public SystemInfo {
 public:
  std::string OsVersionText() override { return os; }
  std::string PhysicalMemoryText() override { return memory; }
  std::string os = "Microsoft Windows XP Professional Microsoft Service Pack 2 (Build 2600)";
  std::string memory = "free physical memory:1,234,567KB/8,000,000KB";
};

inline PickerApplication& App() {
  return *static_cast<PickerApplication*>(qApp);
}

inline QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

class InfoFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App().SetErrorReporter([this](const std::string& message) { errors.push_back(message); });
    mainWindow = std::make_unique<QWidget>();
    mainWindow->setObjectName("MainForm");
  }
  void TearDown() override {
    form.reset();
    mainWindow.reset();
    App().SetErrorReporter([](const std::string& message) {
      ADD_FAILURE() << "error reported outside a test: " << message;
    });
  }

  TInfoForm& Open(const std::string& program = kProgram) {
    form.reset();
    form = std::make_unique<TInfoForm>(fakes.services, system, program, mainWindow.get());
    return *form;
  }
  TInfoForm& OpenShown(const std::string& program = kProgram) {
    Open(program);
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return *form;
  }

  // The window's label of that object name; throws, failing the test, when there is none.
  QLabel* Label(const char* name) const {
    auto* label = form->findChild<QLabel*>(QLatin1String(name));
    if (!label) throw std::logic_error(std::string("no label named ") + name);
    return label;
  }
  QFrame* Panel() const {
    auto* panel = form->findChild<QFrame*>(QStringLiteral("PnlBack"));
    if (!panel) throw std::logic_error("no panel named PnlBack");
    return panel;
  }
  std::string Text(const char* name) const { return Label(name)->text().toStdString(); }
  // Where the label lies in the window's client area.
  QRect AreaOf(const char* name) const {
    QLabel* label = Label(name);
    return QRect(label->mapTo(form.get(), QPoint(0, 0)), label->size());
  }

  void Click(QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                      at.isNull() ? widget->rect().center() : at);
  }
  void Click(const char* name) { Click(Label(name)); }

  FakeServices fakes;
  FakeSystemInfo system;
  std::unique_ptr<QWidget> mainWindow;
  std::unique_ptr<TInfoForm> form;
  std::vector<std::string> errors;
};

}  // namespace picker::testing
