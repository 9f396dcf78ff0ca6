#include "picker/frozenpick.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "picker/core/frozenpicture.h"
#include "picker/widgets/framedraw.h"
#include "picker/widgets/keys.h"
#include "picker/widgets/loupewindow.h"
#include "widgets/announcer.h"

namespace picker {

namespace {

// How long after the release a position the compositor tells the shown pictures still
// counts as the one of the release.
constexpr int kReleaseTellsMs = 300;
// How long the focus may be away from every window of the program while it passes from
// one to another, before the pick counts as lost.
constexpr int kFocusSettleMs = 150;

QScreen* ScreenOfOutput(const CapturedOutput& output) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == output.screenName) return screen;
  }
  return QGuiApplication::screenAt(output.geometry.center());
}

}  // namespace

FrozenPick::FrozenPick(ScreenReader& screen, WindowFrames& frames, Announcer& announcer,
                       QObject* parent)
    : QObject(parent),
      screen_(screen),
      frames_(frames),
      announcer_(announcer),
      frame_(new FrameDraw([this] { DrawLoupe(); }, this)) {
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
    if (Active() && !focused) QTimer::singleShot(kFocusSettleMs, this, &FrozenPick::CheckFocus);
  });
}

FrozenPick::~FrozenPick() {
  if (Active()) qApp->removeEventFilter(this);
  loupe_ = nullptr;
  screens_.clear();
}

void FrozenPick::Begin(Start start, Outcome outcome) {
  if (Active()) return;
  outcome_ = std::move(outcome);
  keyboard_ = start == Start::kKeyboard;
  releaseAt_.reset();
  bypassedManager_ = false;
  aimKnown_ = false;
  phase_ = keyboard_ ? Phase::kAiming : Phase::kHeld;
  qApp->installEventFilter(this);
  const int pick = ++pick_;
  QPointer<FrozenPick> self(this);
  screen_.CaptureScreen([self, pick](ScreenCapture capture) {
    // A capture that comes after its pick ended (or after the program closed it) is
    // dropped.
    if (self && self->pick_ == pick && self->Active()) self->Captured(std::move(capture));
  });
}

void FrozenPick::Captured(ScreenCapture capture) {
  if (!capture.failure.empty() || capture.outputs.empty()) {
    const std::string reason = capture.failure.empty()
                                   ? std::string("The screen cannot be captured here.")
                                   : capture.failure;
    auto unavailable = outcome_.unavailable;
    phase_ = Phase::kIdle;
    qApp->removeEventFilter(this);
    if (unavailable) unavailable(reason);
    return;
  }
  // Asked once for all the pictures of this pick.
  bypassedManager_ = frames_.ManagerTilesFullScreenWindows();
  for (CapturedOutput& output : capture.outputs) {
    QScreen* on = ScreenOfOutput(output);
    auto frozen = std::make_unique<FrozenScreen>(
        std::move(output), [this](FrozenScreen& screen, const FrozenScreen::PointerEvent& event) {
          OnPointer(screen, event);
        });
    frozen->ShowOn(on, bypassedManager_);
    screens_.push_back(std::move(frozen));
  }
  if (phase_ == Phase::kAiming) {
    StartAiming();
  } else if (phase_ == Phase::kAtRelease && releaseAt_) {
    UseReleasePosition(*releaseAt_);
  } else if (phase_ == Phase::kAtRelease) {
    // The release came before the pictures showed: what they are told now is where the
    // pointer is now, perhaps moved on since. A click takes.
    phase_ = Phase::kClickTakes;
  }
}

void FrozenPick::Released(bool withLoupe, std::optional<QPoint> desktopAt) {
  if (phase_ != Phase::kHeld) return;
  releaseAt_ = desktopAt;
  sinceRelease_.start();
  phase_ = withLoupe ? Phase::kAiming : Phase::kAtRelease;
  if (!Shown()) return;  // the rest when they show
  if (withLoupe) {
    StartAiming();
  } else if (releaseAt_) {
    UseReleasePosition(*releaseAt_);
  }
}

void FrozenPick::SetReference(TColor reference) {
  reference_ = reference;
  if (loupe_) loupe_->SetReference(reference_);
}

void FrozenPick::UseReleasePosition(QPoint desktopAt) {
  for (const std::unique_ptr<FrozenScreen>& screen : screens_) {
    if (const std::optional<Point> pixel = screen->PixelAtDesktop(desktopAt)) {
      if (phase_ == Phase::kAiming) {
        AimAt(*screen, *pixel);
      } else {
        Take(*screen, *pixel);
      }
      return;
    }
  }
  if (phase_ == Phase::kAtRelease) phase_ = Phase::kClickTakes;
}

void FrozenPick::Cancel() {
  if (Active()) Finish(std::nullopt);
}

bool FrozenPick::PositionOfRelease() const {
  return Shown() && sinceRelease_.isValid() && sinceRelease_.elapsed() < kReleaseTellsMs;
}

void FrozenPick::StartAiming() {
  // The program's own cross-hair marks the aimed pixel (the pointer cannot be moved to a
  // stepped one): the pointer's own is hidden over the pictures.
  if (QGuiApplication::overrideCursor()) QGuiApplication::changeOverrideCursor(Qt::BlankCursor);
  if (keyboard_ && !screens_.empty()) screens_.front()->activateWindow();
  if (!aimScreen_ && releaseAt_) UseReleasePosition(*releaseAt_);
  if (!aimScreen_ && !screens_.empty()) {
    // Until the compositor tells where the pointer is: the first output's middle.
    // Enter waits for the first position told or a step: some compositors tell nothing
    // until the pointer moves, and a pixel the user never aimed at is no pick.
    FrozenScreen& first = *screens_.front();
    const FrozenPicture picture = first.Picture();
    AimAt(first, {picture.width / 2, picture.height / 2});
    aimKnown_ = false;
  }
}

void FrozenPick::OnPointer(FrozenScreen& screen, const FrozenScreen::PointerEvent& event) {
  using Kind = FrozenScreen::PointerEvent::Kind;
  const bool position = event.kind == Kind::kEnter || event.kind == Kind::kMove;
  switch (phase_) {
    case Phase::kHeld:
      if (event.kind == Kind::kRelease && event.button == Qt::LeftButton) {
        // The release itself says where the pointer is.
        if (outcome_.releasedOver) outcome_.releasedOver();
        if (phase_ == Phase::kAtRelease) {
          Take(screen, screen.PixelAt(event.at));
        } else if (phase_ == Phase::kAiming) {
          AimAt(screen, screen.PixelAt(event.at));
        }
      }
      break;
    case Phase::kIdle:
      break;
    case Phase::kAtRelease:
      if (position && PositionOfRelease()) {
        Take(screen, screen.PixelAt(event.at));
        return;
      }
      if (position) {
        phase_ = Phase::kClickTakes;
        return;
      }
      [[fallthrough]];
    case Phase::kClickTakes:
      if (event.kind == Kind::kPress && event.button == Qt::LeftButton) {
        Take(screen, screen.PixelAt(event.at));
      } else if (event.kind == Kind::kPress) {
        Finish(std::nullopt);
      }
      break;
    case Phase::kAiming:
      if (position) {
        AimAt(screen, screen.PixelAt(event.at));
      } else if (event.kind == Kind::kWheel) {
        Turn(event.wheelSteps);
      } else if (event.kind == Kind::kPress && event.button == Qt::LeftButton) {
        if (aimScreen_ && aimKnown_) {
          Take(*aimScreen_, aim_);
        } else {
          Take(screen, screen.PixelAt(event.at));
        }
      } else if (event.kind == Kind::kPress && event.button == Qt::RightButton) {
        Finish(std::nullopt);
      }
      break;
  }
}

void FrozenPick::AimAt(FrozenScreen& screen, Point pixel) {
  if (aimScreen_ != &screen) {
    if (aimScreen_) aimScreen_->SetCrossHair(std::nullopt);
    aimScreen_ = &screen;
    if (!loupe_) {
      loupe_ = new LoupeWindow();
      loupe_->SetOnTell(
          [this](const QString& name, const QString& contrast) { announcer_.Say(name, contrast); });
      loupe_->SetReference(reference_);
    }
    // Drawn inside the picture's window: a window of its own could not be placed beside
    // the pointer here.
    loupe_->setParent(&screen, Qt::Widget);
    loupe_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  aim_ = pixel;
  aimKnown_ = true;
  // The cross-hair moves with the loupe, once a frame: drawn at every move, its two
  // rectangles and their flush to the display cost more than the move itself.
  frame_->Changed();
}

void FrozenPick::Step(Point step) {
  if (!aimScreen_) return;
  AimAt(*aimScreen_, SteppedPixel(aim_, step, aimScreen_->Picture()));
}

void FrozenPick::Turn(int wheelSteps) {
  zoom_ = ZoomedLoupe(zoom_, wheelSteps);
  frame_->Changed();
}

void FrozenPick::DrawLoupe() {
  if (phase_ != Phase::kAiming || !aimScreen_ || !loupe_) return;
  aimScreen_->SetCrossHair(aim_);
  const PixelBlock block = FrozenBlock(aimScreen_->Picture(), aim_, zoom_.radius);
  const QPoint hot = aimScreen_->LogicalOf(aim_);
  const Point place =
      PlaceLoupe({hot.x(), hot.y()}, {0, 0, aimScreen_->width(), aimScreen_->height()});
  loupe_->SetZoom(zoom_);
  loupe_->ShowBlock(block, QPoint(place.x, place.y));
}

void FrozenPick::Take(FrozenScreen& screen, Point pixel) {
  const TColor colour = FrozenBlock(screen.Picture(), pixel, 0).Centre();
  Finish(colour == kNoPixel ? std::nullopt : std::optional<TColor>(colour));
}

void FrozenPick::Finish(std::optional<TColor> taken) {
  if (!Active()) return;
  phase_ = Phase::kIdle;
  qApp->removeEventFilter(this);
  ++pick_;
  // The windows go once the event that ended the pick is done with them.
  loupe_ = nullptr;
  aimScreen_ = nullptr;
  for (std::unique_ptr<FrozenScreen>& screen : screens_) {
    screen->hide();
    screen.release()->deleteLater();
  }
  screens_.clear();
  const Outcome outcome = std::move(outcome_);
  outcome_ = {};
  if (taken && outcome.taken) outcome.taken(*taken);
  if (outcome.ended) outcome.ended();
}

void FrozenPick::CheckFocus() {
  // Still no window of the program has the focus: another program or the compositor has
  // it (a workspace switch), and the pick is over.
  if (Active() && !QGuiApplication::focusWindow()) Cancel();
}

bool FrozenPick::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (phase_ != Phase::kHeld) return HandleKey(static_cast<QKeyEvent*>(event));
      break;
    case QEvent::KeyRelease:
      return phase_ != Phase::kHeld;
    case QEvent::ShortcutOverride:
      // While the pictures stand, no shortcut of the window fires.
      if (phase_ != Phase::kHeld) {
        event->accept();
        return true;
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

bool FrozenPick::HandleKey(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    Finish(std::nullopt);
  } else if (phase_ == Phase::kAiming) {
    if (const std::optional<ArrowKey> arrow = ArrowOfKey(key)) {
      Step(ArrowStep(*arrow, event->modifiers() & Qt::ControlModifier));
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      if (aimScreen_ && aimKnown_) Take(*aimScreen_, aim_);
    }
  }
  // Every key belongs to the pick while it lasts.
  return true;
}

}  // namespace picker
