#include "picker/screenpick.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/errors.h"
#include "picker/core/loupe.h"
#include "picker/dragwatch.h"
#include "picker/frozenpick.h"
#include "picker/widgets/framedraw.h"
#include "picker/widgets/keys.h"
#include "picker/widgets/loupewindow.h"
#include "platform/desktopscreens.h"
#include "widgets/announcer.h"

namespace picker {

const char* const kPointerHeldText =
    "The pick from the keyboard cannot start: another program holds the pointer or the "
    "keyboard.";

namespace {

// The cross-hair over every window while a pick is under way. Set rather than stacked,
// and every stacked cursor gone at the end: a press that is never followed by its release
// cannot leave a cross-hair behind for good.
void ShowPickCursor() {
  if (QGuiApplication::overrideCursor()) {
    QGuiApplication::changeOverrideCursor(Qt::CrossCursor);
  } else {
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
  }
}

void RestoreCursor() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

// Eighths of a degree in one notch of a mouse wheel.
constexpr int kWheelNotch = 120;

// Milliseconds that the windows a moved loupe uncovers get to draw themselves again
// before the pixels there are read.
constexpr int kUncoverMs = 40;

}  // namespace

ScreenPick::ScreenPick(Services& services, Announcer& announcer, QWidget* swatch)
    : QObject(swatch),
      services_(services),
      announcer_(announcer),
      frame_(new FrameDraw([this] { Update(); }, this)),
      dragWatch_(new DragWatch(services.screen, swatch->window())),
      frozen_(new FrozenPick(services.screen, services.frames, announcer, this)),
      window_(swatch->window()) {
  // A screen that changes under a loupe that stands still: placed again.
  for (QScreen* screen : QGuiApplication::screens()) WatchScreen(screen);
  connect(qApp, &QGuiApplication::screenAdded, this, &ScreenPick::WatchScreen);
  connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenPick::ScheduleUpdate);
}

void ScreenPick::WatchScreen(QScreen* screen) {
  connect(screen, &QScreen::geometryChanged, this, &ScreenPick::ScheduleUpdate);
}

ScreenPick::~ScreenPick() {
  End();
}

bool ScreenPick::Busy() const {
  return mode_ != Mode::kIdle || frozen_->Active();
}

void ScreenPick::DragStarted(Qt::KeyboardModifiers modifiers) {
  if (mode_ == Mode::kKeyboard || frozen_->Active() || starting_) return;
  // The swatch keeps the pointer (the toolkit's implicit grab) until the release.
  ShowPickCursor();
  Begin(Mode::kDrag);
  shiftSeen_ = modifiers & Qt::ShiftModifier;
  frozenFailed_ = false;
  // Asking the screen what it offers, and the capture, may handle the display's events
  // while they run: a release among them waits until the drag has begun.
  starting_ = true;
  releasedWhileStarting_ = false;
  releasedWhileStartingAt_.reset();
  frozenDrag_ = CanFreeze();
  // A drag whose pointer is taken away takes nothing; the frozen pictures taking the
  // focus from the main window do not take it away.
  dragWatch_->Start(
      Qt::LeftButton, [this] { DragCancelled(); }, frozenDrag_);
  if (frozenDrag_) {
    StartFrozen(false);
  } else {
    SetShown(shiftSeen_);
  }
  starting_ = false;
  if (releasedWhileStarting_) DragReleased(releasedWhileStartingAt_);
}

void ScreenPick::DragMoved(Qt::KeyboardModifiers modifiers, QPointF global) {
  if (mode_ != Mode::kDrag) return;
  shiftSeen_ = shiftSeen_ || (modifiers & Qt::ShiftModifier);
  if (frozenDrag_) return;
  movedTo_ = global;
  SetShown(modifiers & Qt::ShiftModifier);
  if (shown_) ScheduleUpdate();
}

void ScreenPick::DragReleased(std::optional<QPoint> desktopAt) {
  if (mode_ == Mode::kKeyboard) return;
  if (starting_) {
    releasedWhileStarting_ = true;
    releasedWhileStartingAt_ = desktopAt;
    return;
  }
  if (std::exchange(frozenDrag_, false)) {
    ReleasedOverFrozen(desktopAt);
    return;
  }
  DragCancelled();
  TakePixelUnderPointer();
  RefocusAfterPick();
}

void ScreenPick::ReleasedOverFrozen(std::optional<QPoint> desktopAt) {
  // A drag cancelled before its release (the focus went to another program) takes
  // nothing.
  const bool held = mode_ == Mode::kDrag;
  dragWatch_->Stop();
  if (!held) return;
  End();
  if (frozen_->Active()) {
    // The pictures stay until the pick over them ends; so does the cross-hair.
    // The release's own position where it is the desktop's (XWayland): the pointer may
    // have moved on by the time the pictures show or are told where it is.
    if (!services_.screen.KnowsPointerOnDesktop()) desktopAt.reset();
    frozen_->Released(shiftSeen_, desktopAt);
    return;
  }
  RestoreCursor();
  if (frozenFailed_) {
    TakePixelUnderPointer();
    RefocusAfterPick();
  }
}

void ScreenPick::DragCancelled() {
  if (mode_ == Mode::kKeyboard) return;
  dragWatch_->Stop();
  // The colour stays as it was.
  frozen_->Cancel();
  if (mode_ == Mode::kDrag) End();
  RestoreCursor();
}

bool ScreenPick::CanFreeze() const {
  // Not yet the default: on a real compositor the position told after the release is not
  // yet the right one everywhere, and the desktop portal's pick stays until it is.
  static const bool asked = qEnvironmentVariable("PICKER_FROZEN_PICK") == QLatin1String("1");
  return asked && !services_.screen.ReadsDirectly() && services_.screen.CapturesScreen();
}

void ScreenPick::StartFrozen(bool keyboard) {
  FrozenPick::Outcome outcome;
  outcome.releasedOver = [this] { DragReleased(); };
  outcome.taken = [this](TColor colour) { emit taken(colour); };
  outcome.ended = [this] {
    if (mode_ == Mode::kIdle) RestoreCursor();
    RefocusAfterPick();
  };
  outcome.unavailable = [this, keyboard](const std::string&) {
    // No picture: the portal picks, as where no capture is offered (at once where the
    // drag's release came while the capture ran).
    if (keyboard || mode_ != Mode::kDrag) {
      RestoreCursor();
      TakePixelUnderPointer();
      RefocusAfterPick();
    } else {
      frozenFailed_ = true;
    }
  };
  frozen_->Begin(keyboard ? FrozenPick::Start::kKeyboard : FrozenPick::Start::kDrag,
                 std::move(outcome));
}

void ScreenPick::RefocusAfterPick() {
  if (services_.screen.ReadsDirectly() || !window_->isVisible()) return;
  window_->activateWindow();
  // Pictures that bypassed wlroots' X window manager leave the keyboard with no window
  // when they close, while the manager still has the main window focused and ignores
  // the request above.
  if (frozen_->PicturesBypassedManager()) services_.frames.TakeKeyboard(window_);
}

void ScreenPick::TakePixelUnderPointer() {
  // Where the pointer is now: a release event's own point is of no use off the window.
  const QPoint at = services_.screen.CursorPos();
  // A failed read keeps the current colour rather than showing an invalid one, and says
  // why when the desktop refused it.
  const ScreenPixel read = services_.screen.PixelAt(at);
  if (read.colour) {
    emit taken(*read.colour);
  } else if (!read.failure.empty()) {
    emit unreadable(read.failure);
  }
}

void ScreenPick::StartKeyboardPick() {
  if (mode_ != Mode::kIdle || frozen_->Active()) return;
  if (!services_.screen.ReadsDirectly()) {
    if (CanFreeze()) {
      ShowPickCursor();
      StartFrozen(true);
      return;
    }
    // No direct read here: the portal's own picker aims, and takes, the pick.
    TakePixelUnderPointer();
    RefocusAfterPick();
    return;
  }
  Begin(Mode::kKeyboard);
  SetShown(true);
  Update();
  ShowPickCursor();
  if (!services_.pickPointer.Hold(loupe_.get())) {
    End();
    RestoreCursor();
    throw Exception(kPointerHeldText);
  }
}

void ScreenPick::Begin(Mode mode) {
  if (mode_ == Mode::kIdle) qApp->installEventFilter(this);
  mode_ = mode;
  movedTo_.reset();
}

void ScreenPick::End() {
  if (mode_ == Mode::kKeyboard) services_.pickPointer.Release();
  if (mode_ != Mode::kIdle && qApp) qApp->removeEventFilter(this);
  mode_ = Mode::kIdle;
  SetShown(false);
}

void ScreenPick::SetShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  if (shown) {
    MakeLoupe();
    ScheduleUpdate();
  } else if (loupe_) {
    loupe_->HideLoupe();
  }
}

void ScreenPick::SetCurrentColour(TColor rgb) {
  current_ = rgb;
  // Both loupes, the live one and the one over the frozen pictures, measure against it.
  if (loupe_) loupe_->SetReference(current_);
  frozen_->SetReference(current_);
}

LoupeWindow& ScreenPick::MakeLoupe() {
  if (!loupe_) {
    loupe_ = std::make_unique<LoupeWindow>();
    // A shadow around the loupe would fall on the pixels beside it that it shows.
    services_.frames.CastNoShadow(loupe_.get());
    // It follows the pointer: after each move of a window the toolkit asks for its frame
    // and its place, which costs less where the window says it has no frame. This makes
    // the native window, so it comes after the visual is chosen.
    services_.frames.MarkFrameless(loupe_.get());
    loupe_->SetReference(current_);
    loupe_->SetOnPointer([this](Qt::MouseButton pressed) {
      if (mode_ != Mode::kKeyboard) return;
      if (pressed == Qt::LeftButton) {
        FinishKeyboardPick(true);
      } else if (pressed == Qt::RightButton) {
        FinishKeyboardPick(false);
      } else if (pressed == Qt::NoButton) {
        ScheduleUpdate();
      }
    });
    loupe_->SetOnTell([this](const QString& name, const QString& contrast) {
      if (mode_ == Mode::kKeyboard) announcer_.Say(name, contrast);
    });
  }
  return *loupe_;
}

void ScreenPick::ScheduleUpdate() {
  // The moves within a frame are drawn together, for the last position.
  if (shown_) frame_->Changed();
}

QPoint ScreenPick::AimedDevicePixel(const std::vector<ScreenArea>& screens) {
  // The toolkit's positions are the display's device pixels only where no screen is
  // scaled: a scaled one's lose a device pixel now and then on their way (measured, under
  // X11), and there the display is asked.
  const bool unscaled = std::all_of(screens.begin(), screens.end(),
                                    [](const ScreenArea& screen) { return screen.ratio == 1.0; });
  if (movedTo_ && unscaled) {
    return QPoint(static_cast<int>(std::floor(movedTo_->x())),
                  static_cast<int>(std::floor(movedTo_->y())));
  }
  return services_.screen.CursorPos();
}

void ScreenPick::Update() {
  if (!shown_ || !loupe_) return;
  const std::vector<ScreenArea> screens = DesktopScreens();
  const QPoint device = AimedDevicePixel(screens);
  const QPoint place =
      ToQPoint(PlaceLoupeAtDevicePixel(ToPoint(device), screens).value_or(ToPoint(device)));
  if (loupe_->isVisible() && LoupeCoversItsPixels(ToPoint(loupe_->pos()), ToPoint(device), screens,
                                                  loupe_->Zoom().radius)) {
    // The pointer jumped under the loupe: move it off first, and read once the windows
    // below have drawn what it covered, so that the loupe never shows itself.
    loupe_->move(place);
    if (!uncovering_) {
      uncovering_ = true;
      QTimer::singleShot(kUncoverMs, this, [this] {
        uncovering_ = false;
        ScheduleUpdate();
      });
    }
    return;
  }
  const std::optional<PixelBlock> block =
      services_.screen.BlockAround(device, loupe_->Zoom().radius);
  if (!block) {
    loupe_->HideLoupe();
    return;
  }
  loupe_->ShowBlock(*block, place);
}

bool ScreenPick::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return HandleKey(static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
    case QEvent::Wheel:
      // The wheel while the loupe shows turns its magnification.
      if (shown_) {
        Turn(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
      }
      break;
    case QEvent::ShortcutOverride:
      // While the keyboard aims, no shortcut of the window fires.
      if (mode_ == Mode::kKeyboard) {
        event->accept();
        return true;
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

bool ScreenPick::HandleKey(QKeyEvent* event, bool pressed) {
  const int key = event->key();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (mode_ == Mode::kDrag) {
    if (key == Qt::Key_Shift) {
      shiftSeen_ = shiftSeen_ || pressed;
      if (!frozenDrag_) SetShown(pressed);
      return false;
    }
    // Shift+arrow: one device pixel; without Shift the arrow does what it always does.
    if (shown_ && ArrowOfKey(key)) {
      if (pressed) Step(*ArrowOfKey(key), ctrl);
      return true;
    }
    return false;
  }
  if (mode_ != Mode::kKeyboard) return false;
  if (pressed) {
    if (const std::optional<ArrowKey> arrow = ArrowOfKey(key)) {
      Step(*arrow, ctrl);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      FinishKeyboardPick(true);
    } else if (key == Qt::Key_Escape) {
      FinishKeyboardPick(false);
    }
  }
  // Every key belongs to the pick while it lasts: Esc does not close the window.
  return true;
}

void ScreenPick::Step(ArrowKey arrow, bool ctrl) {
  const Point step = ArrowStep(arrow, ctrl);
  services_.pickPointer.MoveBy(step.x, step.y);
  // The pointer is elsewhere now; the move it brings comes later.
  movedTo_.reset();
  ScheduleUpdate();
}

void ScreenPick::Turn(int eighths) {
  wheelRest_ += eighths;
  const int steps = wheelRest_ / kWheelNotch;
  wheelRest_ -= steps * kWheelNotch;
  if (steps == 0 || !loupe_) return;
  loupe_->SetZoom(ZoomedLoupe(loupe_->Zoom(), steps));
  ScheduleUpdate();
}

void ScreenPick::FinishKeyboardPick(bool take) {
  if (mode_ != Mode::kKeyboard) return;
  End();
  RestoreCursor();
  if (take) TakePixelUnderPointer();
}

}  // namespace picker
