// Aiming the pick: the loupe while Shift is held during an eyedropper drag, Shift+arrow
// steps of one device pixel, and the pick from the keyboard (the pointer held, arrows to
// aim, Enter to take, Esc to leave). The main window calls in from the swatch's press,
// moves and release and from its key; nothing of the loupe exists before its first use,
// and nothing runs between picks.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "platform/services.h"

class QKeyEvent;

namespace picker {

class LoupeWindow;

class LoupeController : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    // Takes the pixel under the hot spot, by the route of a release on the swatch.
    std::function<void()> take;
    // Tells the user why a pick could not start, in the program's error box.
    std::function<void(const std::string& message)> refuse;
    // Speaks the loupe's name while the keyboard aims (a screen reader does not follow
    // the name of a window that takes no focus); may be empty.
    std::function<void(const QString& name)> tell;
  };

  LoupeController(Services& services, Hooks hooks, QObject* parent = nullptr);
  ~LoupeController() override;

  // The eyedropper drag: the left press on the swatch, the pointer's moves while the
  // button is held (with the modifiers of each), and the release.
  void DragStarted(Qt::KeyboardModifiers modifiers);
  void DragMoved(Qt::KeyboardModifiers modifiers);
  void DragEnded();

  // A pick without a mouse button. Where the screen cannot be read directly it is the
  // desktop portal's pick at once.
  void StartKeyboardPick();
  bool KeyboardPicking() const { return mode_ == Mode::kKeyboard; }

  // The loupe, null before its first use.
  LoupeWindow* Loupe() const { return loupe_.get(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Mode { kIdle, kDrag, kKeyboard };

  void Begin(Mode mode);
  void End();
  void SetShown(bool shown);
  // Draws the last position at the next turn of the event loop; moves that arrive
  // before then are merged into it.
  void ScheduleUpdate();
  void Update();
  bool HandleKey(QKeyEvent* event, bool pressed);
  bool Step(int key, bool ctrl);
  void FinishKeyboardPick(bool take);
  LoupeWindow& MakeLoupe();

  Services& services_;
  Hooks hooks_;
  Mode mode_ = Mode::kIdle;
  bool shown_ = false;
  bool updatePosted_ = false;
  bool uncovering_ = false;
  std::unique_ptr<LoupeWindow> loupe_;
};

// What the user reads when another program holds the pointer or the keyboard.
extern const char* const kPointerHeldText;

}  // namespace picker
