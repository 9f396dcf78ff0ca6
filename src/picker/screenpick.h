// Taking a colour from the screen: the eyedropper drag from the swatch (the cross-hair
// while the button is held, the pixel under the hot spot taken at the release), and the
// ways to aim it: the loupe while Shift is held during the drag, Shift+arrow steps of one
// device pixel, and the pick from the keyboard (the pointer held, arrows to aim, Enter to
// take, Esc to leave). Nothing of the loupe exists before its first use, and nothing runs
// between picks. Where the screen is not read directly but can be captured, the same
// picks happen over a frozen picture of it (FrozenPick); where neither works, the
// desktop portal picks.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <memory>
#include <optional>

#include "colour/tcolor.h"
#include "picker/core/loupe.h"
#include "platform/services.h"

class QKeyEvent;
class QScreen;
class QWidget;

namespace picker {

class Announcer;
class DragWatch;
class FrameDraw;
class FrozenPick;
class LoupeWindow;

class ScreenPick : public QObject {
  Q_OBJECT

 public:
  // `announcer` speaks the loupe's colour while the keyboard aims (a screen reader does
  // not follow the name of a window that takes no focus); `swatch` is where drags start.
  ScreenPick(Services& services, Announcer& announcer, QWidget* swatch);
  ~ScreenPick() override;

  // The eyedropper drag: the left press on the swatch, the pointer's moves while the
  // button is held (with the modifiers of each, and where the pointer went on the desktop,
  // in logical pixels), and the release, which takes the pixel; `desktopAt` is the
  // release's position on the desktop (its global position), where the release came to
  // the swatch.
  void DragStarted(Qt::KeyboardModifiers modifiers);
  void DragMoved(Qt::KeyboardModifiers modifiers, QPointF global);
  void DragReleased(std::optional<QPoint> desktopAt = std::nullopt);
  // Ends a drag without taking anything (a menu or another program took the pointer).
  void DragCancelled();

  // A pick without a mouse button. Where the screen cannot be read directly it is the
  // desktop portal's pick at once. Throws picker::Exception, after leaving everything as
  // it was, when another program holds the pointer or the keyboard.
  void StartKeyboardPick();
  // The current colour (resolved), which the loupe measures the pixel under the hot spot
  // against.
  void SetCurrentColour(TColor rgb);
  // Whether a drag or a keyboard pick is under way.
  bool Busy() const;

 signals:
  // The pixel under the hot spot, taken.
  void taken(TColor colour);
  // Nothing taken because the desktop kept the screen from being read: `reason` says why,
  // for the user.
  void unreadable(const std::string& reason);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Mode { kIdle, kDrag, kKeyboard };

  void Begin(Mode mode);
  void End();
  void TakePixelUnderPointer();
  void ReleasedOverFrozen(std::optional<QPoint> desktopAt);
  // Whether picks happen over a frozen screen here (captured, not read directly).
  bool CanFreeze() const;
  void StartFrozen(bool keyboard);
  // After a pick that another window aimed (the portal's, or the frozen pictures): the
  // main window takes the focus back, so that the next click moves it.
  void RefocusAfterPick();
  void SetShown(bool shown);
  // Draws the loupe at once, or, within a frame of the last draw, at the frame's end for
  // the last position then.
  void ScheduleUpdate();
  void WatchScreen(QScreen* screen);
  void Update();
  // Where the loupe looks: the drag's last move, or where the display has the pointer.
  QPoint AimedDevicePixel(const std::vector<ScreenArea>& screens);
  bool HandleKey(QKeyEvent* event, bool pressed);
  void Step(ArrowKey arrow, bool ctrl);
  // The wheel turned by `eighths` of a degree while the loupe shows.
  void Turn(int eighths);
  void FinishKeyboardPick(bool take);
  LoupeWindow& MakeLoupe();

  Services& services_;
  Announcer& announcer_;
  Mode mode_ = Mode::kIdle;
  bool shown_ = false;
  FrameDraw* frame_;
  DragWatch* dragWatch_;
  FrozenPick* frozen_;
  QWidget* window_;
  // The drag runs over frozen pictures (until its release, even when cancelled); Shift
  // was held at some time during it.
  bool frozenDrag_ = false;
  bool shiftSeen_ = false;
  // The frozen capture failed during the drag: the release asks the portal.
  bool frozenFailed_ = false;
  // DragStarted runs; the release came meanwhile.
  bool starting_ = false;
  bool releasedWhileStarting_ = false;
  std::optional<QPoint> releasedWhileStartingAt_;
  bool uncovering_ = false;
  int wheelRest_ = 0;  // eighths of a degree toward the next notch
  // Where the drag's last move went (logical pixels): the loupe looks there without
  // asking the display, one round trip less a frame. None until a move, and after a step
  // of the pointer that no move has followed yet.
  std::optional<QPointF> movedTo_;
  std::unique_ptr<LoupeWindow> loupe_;
  TColor current_ = clWhite;
};

// What the user reads when another program holds the pointer or the keyboard.
extern const char* const kPointerHeldText;

}  // namespace picker
