// Services that record what the program asks of them, for widget tests.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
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
  ScreenPixel PixelAt(QPoint point) override {
    readAt.push_back(point);
    return {pixel, pixel ? std::string() : failure};
  }
  // The block around the centre: `blockPixel` at the centre, the others made from
  // their offsets (or all `aroundPixel` where one is set); nothing when `readsDirectly`
  // is false.
  std::optional<PixelBlock> BlockAround(QPoint centre, int radius) override {
    blocksAt.push_back(centre);
    if (!readsDirectly) return std::nullopt;
    PixelBlock block{{centre.x(), centre.y()}, radius, {}};
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        block.pixels.push_back(dx == 0 && dy == 0 ? blockPixel
                               : aroundPixel      ? *aroundPixel
                                                  : RgbColor(static_cast<std::uint8_t>(dx + 100),
                                                             static_cast<std::uint8_t>(dy + 100), 7));
      }
    }
    return block;
  }
  bool ReadsDirectly() override { return readsDirectly; }
  std::optional<bool> LeftButtonHeld() override { return leftHeld; }
  bool CapturesScreen() override {
    // What the display delivers while the screen's sources are asked (they may wait on a
    // reply and handle events meanwhile).
    if (whileAsked) std::exchange(whileAsked, nullptr)();
    return captures;
  }
  // Hands `capture` over at once, or keeps the request in `pendingCapture` for the test to
  // answer when `captureLater`.
  void CaptureScreen(Captured done) override {
    ++captureRequests;
    if (captureLater) {
      pendingCapture = std::move(done);
    } else {
      done(capture);
    }
  }
  QPoint cursor;
  bool captures = false;
  bool captureLater = false;
  ScreenCapture capture;
  Captured pendingCapture;
  int captureRequests = 0;
  std::function<void()> whileAsked;
  // What the display says of the left button; nothing, as where it tells nothing.
  std::optional<bool> leftHeld;
  std::optional<TColor> pixel;
  // Why a read without a pixel gave none (empty: the user's doing, nothing to tell).
  std::string failure;
  std::vector<QPoint> readAt;
  bool readsDirectly = true;
  TColor blockPixel = 0x336699;
  std::optional<TColor> aroundPixel;
  std::vector<QPoint> blocksAt;
};

class FakePickPointer : public PickPointer {
 public:
  void MoveBy(int dx, int dy) override {
    moves.push_back({dx, dy});
    if (cursor) *cursor += QPoint(dx, dy);
  }
  bool Hold(QWidget* window) override {
    heldBy = holdable ? window : nullptr;
    ++holds;
    return holdable;
  }
  void Release() override {
    heldBy = nullptr;
    ++releases;
  }
  bool holdable = true;
  // When set, the moves move this pointer as well (a fake screen's cursor).
  QPoint* cursor = nullptr;
  QWidget* heldBy = nullptr;
  int holds = 0, releases = 0;
  std::vector<QPoint> moves;
};

class FakeClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override {
    if (onWrite) onWrite(text);
    if (failing) throw Exception("Cannot open clipboard");
    texts.push_back(text);
  }
  bool NeedsKeyboardToWrite() const override { return needsKeyboard; }
  std::optional<std::string> PasteText(PasteSource source) override {
    pastesFrom.push_back(source);
    return pasted;
  }
  bool failing = false;
  // What a paste brings, from whichever source.
  std::optional<std::string> pasted;
  std::vector<PasteSource> pastesFrom;
  // Says that the display keeps a text only from a client holding the keyboard (Wayland).
  bool needsKeyboard = false;
  std::vector<std::string> texts;
  // Called at every write, before it succeeds or fails: a test notes what showed then.
  std::function<void(const std::string& text)> onWrite;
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
  void KeepPosition(QWidget* window) override { kept.push_back(window); }
  bool ProgramDrawsTitleBar() const override { return ownTitleBar; }
  // Notes whether the window's native window was still to be made (its visual chosen).
  void CastNoShadow(QWidget* window) override {
    unshadowed.push_back(window);
    unshadowedBeforeMade.push_back(!window->testAttribute(Qt::WA_WState_Created));
  }
  std::optional<FrameExtents> extents;
  bool ownTitleBar = false;
  std::vector<QWidget*> asked, watched, kept, unshadowed;
  std::vector<bool> unshadowedBeforeMade;
  Framed framedAfterMap;
};

struct FakeServices {
  FakeConfiner confiner;
  FakeScreen screen;
  FakeClipboard clipboard;
  FakeShell shell;
  FakeTaskbar taskbar;
  FakeFrames frames;
  FakePickPointer pickPointer;
  Services services{confiner, screen, clipboard, shell, taskbar, frames, pickPointer};
};

}  // namespace picker::testing
