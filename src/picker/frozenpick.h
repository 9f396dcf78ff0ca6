// The pick over a frozen screen, where no program may read the screen while the user
// aims or know where the pointer is outside its own windows (Wayland): every output is
// captured once at the press (or at the start of the keyboard pick) and shown full-screen
// on its output (FrozenScreen); the pick happens over the pictures, and they close when it
// ends.
// - A plain drag: the compositor tells where the pointer is over the picture when the
//   button is released, and that pixel is taken. Where it tells only later, the picture
//   stays with the cross-hair and one click takes the pixel.
// - With Shift during the drag, and in the keyboard pick: the picture stays after the
//   release, with the program's own cross-hair and the loupe following the pointer;
//   arrows step the cross-hair by one device pixel (Ctrl: ten), the wheel turns the
//   loupe's magnification, Enter, Space or a left click takes, Esc or a right click ends.
// A loss of the focus to another program ends the pick; nothing is taken then.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "colour/tcolor.h"
#include "picker/core/loupe.h"
#include "picker/widgets/frozenscreen.h"
#include "platform/services.h"

class QKeyEvent;

namespace picker {

class Announcer;
class FrameDraw;
class LoupeWindow;

class FrozenPick : public QObject {
 public:
  // `taken` gets the pixel the pick takes; `ended` runs once at the end of every pick,
  // after `taken` where something was taken; `unavailable` runs instead of both when no
  // picture could be captured, with the reason; `releasedOver` when the drag's release
  // reaches a picture rather than the window pressed (the display moved the pointer's
  // grab to the picture that showed under it: XWayland), which then calls Released.
  struct Outcome {
    std::function<void()> releasedOver;
    std::function<void(TColor colour)> taken;
    std::function<void()> ended;
    std::function<void(const std::string& reason)> unavailable;
  };
  FrozenPick(ScreenReader& screen, WindowFrames& frames, Announcer& announcer, QObject* parent);
  ~FrozenPick() override;

  enum class Start { kDrag, kKeyboard };
  // Captures the outputs and shows their pictures when they come.
  void Begin(Start start, Outcome outcome);
  // The drag's button was released; `withLoupe` when Shift was held at any time.
  // `desktopAt`: where, on the desktop, where the display tells it with the release
  // (XWayland); that pixel is taken, or aimed at first. Without it the pictures must be
  // told the position at the release: where they show only after it, a click takes.
  void Released(bool withLoupe, std::optional<QPoint> desktopAt = std::nullopt);
  // Ends the pick, taking nothing (the pointer or the focus was taken away).
  void Cancel();
  // The colour the loupe measures the aimed pixel's contrast against (the current one).
  void SetReference(TColor reference);
  bool Active() const { return phase_ != Phase::kIdle; }
  // Whether the pictures show (the capture has come).
  bool Shown() const { return !screens_.empty(); }
  // Whether the last pick's pictures bypassed the X window manager (wlroots'), which then
  // gives the keyboard back to no window when they close.
  bool PicturesBypassedManager() const { return bypassedManager_; }
  // The loupe's magnification, kept from pick to pick.
  const LoupeZoom& Zoom() const { return zoom_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Phase {
    kIdle,
    kHeld,        // the drag's button is held
    kAtRelease,   // released: the pixel under the pointer is taken when the position comes
    kClickTakes,  // released, no position came: a click takes
    kAiming,      // the loupe follows the pointer; keys and clicks end
  };

  void Captured(ScreenCapture capture);
  void OnPointer(FrozenScreen& screen, const FrozenScreen::PointerEvent& event);
  void StartAiming();
  void AimAt(FrozenScreen& screen, Point pixel);
  void Step(Point step);
  void Turn(int wheelSteps);
  void DrawLoupe();
  void Take(FrozenScreen& screen, Point pixel);
  // The pixel under the release's position on the desktop: taken (or aimed at, with the
  // loupe); between outputs a click takes.
  void UseReleasePosition(QPoint desktopAt);
  void Finish(std::optional<TColor> taken);
  void CheckFocus();
  bool HandleKey(QKeyEvent* event);
  // Whether a position that comes now still belongs to the release.
  bool PositionOfRelease() const;

  ScreenReader& screen_;
  WindowFrames& frames_;
  Announcer& announcer_;
  Phase phase_ = Phase::kIdle;
  bool keyboard_ = false;
  std::optional<QPoint> releaseAt_;
  bool bypassedManager_ = false;
  Outcome outcome_;
  std::vector<std::unique_ptr<FrozenScreen>> screens_;
  FrozenScreen* aimScreen_ = nullptr;
  Point aim_{};
  // Whether the aim is the user's (a position the compositor told, or a step) and not the
  // stand-in shown until the compositor says where the pointer is.
  bool aimKnown_ = false;
  LoupeWindow* loupe_ = nullptr;  // a child of the aimed screen's window
  TColor reference_ = clWhite;
  LoupeZoom zoom_ = kDefaultLoupeZoom;
  FrameDraw* frame_;
  QElapsedTimer sinceRelease_;
  // Counts the picks, so that a capture of an ended pick is dropped.
  int pick_ = 0;
};

}  // namespace picker
