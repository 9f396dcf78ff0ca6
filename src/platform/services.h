// The thin layer that stands in for the desktop services the program relies on: one
// small interface per service. Implementations live in x11/, wayland/ and freedesktop/
// beside this file, and DesktopServices builds those of the running platform; tests hand
// in fakes.
#pragma once

#include <QPoint>
#include <functional>
#include <optional>
#include <string>

#include "base/screengeometry.h"
#include "colour/tcolor.h"
#include "platform/core/screenblock.h"

class QWidget;

namespace picker {

// Keeps the mouse pointer inside a control's client area while a button is held.
class PointerConfiner {
 public:
  virtual ~PointerConfiner() = default;
  // Readies `control` for Confine; called once, before the control first shows.
  virtual void MakeConfinable(QWidget* control) = 0;
  // Confines the pointer to `control`; false when the display offers no confinement.
  virtual bool Confine(QWidget* control) = 0;
  // Lifts any confinement.
  virtual void Release() = 0;
};

// The pointer position and the pixels of the whole screen.
class ScreenReader {
 public:
  virtual ~ScreenReader() = default;
  // The pointer's position in screen coordinates, now.
  virtual QPoint CursorPos() = 0;
  // The colour of the screen pixel at a screen point, or nothing when it cannot be read.
  virtual std::optional<TColor> PixelAt(QPoint screenPoint) = 0;
  // Who tells the user (once) that this desktop lets no program read the screen; the
  // platform layer shows no windows of its own.
  using Notice = std::function<void(const std::string& message)>;
  virtual void SetUnavailableNotice(Notice notice) { (void)notice; }
  // The device pixels within `radius` of `deviceCentre` (a point in CursorPos's space),
  // read from the screen that holds the centre and decoded as PixelAt decodes them; off
  // that screen kNoPixel. Nothing where the screen cannot be read directly (the desktop's
  // portal picks there, with its own way of aiming).
  virtual std::optional<PixelBlock> BlockAround(QPoint deviceCentre, int radius) {
    (void)deviceCentre;
    (void)radius;
    return std::nullopt;
  }
  // Whether the pixels are read straight from the display, so that BlockAround can show
  // them while the user aims; false where the desktop's portal picks instead.
  virtual bool ReadsDirectly() { return false; }
  // Whether the left mouse button is held down now, as the display has it (not as the
  // program's event queue has it); nothing where the display does not tell.
  virtual std::optional<bool> LeftButtonHeld() { return std::nullopt; }
};

// Moves and holds the pointer while a pick is aimed from the keyboard.
class PickPointer {
 public:
  virtual ~PickPointer() = default;
  // Moves the pointer on the screen by device pixels, as if the mouse had moved.
  virtual void MoveBy(int dx, int dy) = 0;
  // Holds the pointer and the keyboard: their events go to `window` (which is shown)
  // wherever the pointer is. False when the display refuses (another program holds them).
  virtual bool Hold(QWidget* window) = 0;
  // Lets them go again.
  virtual void Release() = 0;
};

// Where a paste reads from.
enum class PasteSource {
  kClipboard,  // Ctrl+V, Shift+Insert, the edit menu's Paste
  kSelection,  // the middle button: the text last selected anywhere (X11's PRIMARY)
};

// The clipboard: written by the copy menu; asked before a paste whether it can be read.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's contents with one plain text; throws picker::Exception
  // when the clipboard cannot be written.
  virtual void SetText(const std::string& text) = 0;
  // True where the display keeps a text only from a client that holds the keyboard at
  // that moment (a Wayland compositor): a choice made in a menu must then be copied
  // while the menu still has the keyboard.
  virtual bool NeedsKeyboardToWrite() const { return false; }
  // False when the source's owner does not answer a request for its formats within half
  // a second (X11): the toolkit would wait for it 5 s per request, three times, with the
  // window standing still. True where nothing is asked (Wayland, no display).
  virtual bool SourceAnswers(PasteSource source) {
    (void)source;
    return true;
  }
};

// The desktop's shell: opening addresses and folders, property sheets, special folders.
class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a file, folder, web or mail address with the desktop's default action.
  // Never fails toward the caller.
  virtual void Open(const std::string& target) = 0;
  // Asks the file manager to show a file's properties; silent when none answers.
  virtual void ShowFileProperties(const std::string& path) = 0;
  // The user's desktop folder, or an empty text when it cannot be located.
  virtual std::string DesktopFolder() = 0;
};

// The program's entry in the taskbar.
class TaskbarState {
 public:
  virtual ~TaskbarState() = default;
  // Hides (skip = true) or shows the window's taskbar entry.
  virtual void SetSkipTaskbar(QWidget* window, bool skip) = 0;
};

// The frames the window manager puts around the program's windows.
class WindowFrames {
 public:
  virtual ~WindowFrames() = default;
  // The frame around top-level `window`, in the window's logical pixels; asked of the
  // window manager before the window is first shown, so that the window can be placed
  // by its outer size. Nothing when no window manager tells.
  virtual std::optional<FrameExtents> Extents(QWidget* window) = 0;
  // For a window whose frame Extents could not tell: calls `framed` once with the frame
  // the window manager puts around `window` when it tells it only once the window maps,
  // within the same short bound after the window shows; never when no frame comes.
  using Framed = std::function<void(const FrameExtents& frame)>;
  virtual void OnFrameAfterMap(QWidget* window, Framed framed) = 0;
  // Tells the window manager, before top-level `window` is first shown, that the position
  // the program gives it is meant: a window manager that centres a modal dialog on its
  // parent (mutter) leaves it where it was put. The window stays modal and its parent's.
  virtual void KeepPosition(QWidget* window) = 0;
};

// All services of the running program.
struct Services {
  PointerConfiner& confiner;
  ScreenReader& screen;
  Clipboard& clipboard;
  Shell& shell;
  TaskbarState& taskbar;
  WindowFrames& frames;
  // Nothing where the pointer cannot be held or moved (the keyboard pick is then the
  // desktop portal's).
  PickPointer* pickPointer = nullptr;
};

}  // namespace picker
