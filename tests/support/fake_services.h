// Services that record what the program asks of them, for widget tests.
#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "platform/services.h"
#include "platform/x11/x11pointerconfiner.h"

namespace picker::testing {

class FakeConfiner : public PointerConfiner {
 public:
  // Readies the control as on X, where the windows' placements and presses are tested.
  void MakeConfinable(QWidget* control) override {
    madeConfinable.push_back(control);
    X11PointerConfiner::GiveOwnWindow(control);
  }
  bool Confine(QWidget* control) override {
    confinedTo = control;
    ++confines;
    return available;
  }
  void Release() override {
    confinedTo = nullptr;
    ++releases;
  }
  bool available = true;
  std::vector<QWidget*> madeConfinable;
  QWidget* confinedTo = nullptr;
  int confines = 0, releases = 0;
};

class FakeScreen : public ScreenReader {
 public:
  QPoint CursorPos() override { return cursor; }
  std::optional<TColor> PixelAt(QPoint point) override {
    readAt.push_back(point);
    return pixel;
  }
  QPoint cursor;
  std::optional<TColor> pixel;
  std::vector<QPoint> readAt;
};

class FakeClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override {
    if (failing) throw Exception("Cannot open clipboard");
    texts.push_back(text);
  }
  bool failing = false;
  std::vector<std::string> texts;
};

class FakeShell : public Shell {
 public:
  void Open(const std::string& target) override { opened.push_back(target); }
  void ShowFileProperties(const std::string& path) override { properties.push_back(path); }
  std::string DesktopFolder() override { return desktop; }
  std::vector<std::string> opened, properties;
  std::string desktop;
};

class FakeTaskbar : public TaskbarState {
 public:
  void SetSkipTaskbar(QWidget* window, bool skip) override { calls.push_back({window, skip}); }
  std::vector<std::pair<QWidget*, bool>> calls;
};

class FakeFrames : public WindowFrames {
 public:
  std::optional<FrameExtents> Extents(QWidget* window) override {
    asked.push_back(window);
    return extents;
  }
  // Keeps the last watch; a test tells the frame through `framedAfterMap`.
  void OnFrameAfterMap(QWidget* window, Framed framed) override {
    watched.push_back(window);
    framedAfterMap = std::move(framed);
  }
  std::optional<FrameExtents> extents;
  std::vector<QWidget*> asked, watched;
  Framed framedAfterMap;
};

struct FakeServices {
  FakeConfiner confiner;
  FakeScreen screen;
  FakeClipboard clipboard;
  FakeShell shell;
  FakeTaskbar taskbar;
  FakeFrames frames;
  Services services{confiner, screen, clipboard, shell, taskbar, frames};
};

}  // namespace picker::testing
