// The thin layer that stands in for the desktop services the program relies on: one
// small interface per service. Implementations live in x11/, wayland/ and freedesktop/
// beside this file, and DesktopServices builds those of the running platform; tests hand
// in fakes.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/screengeometry.h"
#include "colour/tcolor.h"
#include "platform/core/desktopactions.h"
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

// One output's picture, captured once at its device resolution, for a pick over a frozen
// screen where no program may read the screen while the user aims (Wayland).
struct CapturedOutput {
  QString screenName;  // the toolkit's name of the output (QScreen::name())
  QRect geometry;      // where the toolkit has the output (QScreen::geometry())
  QImage pixels;       // device pixels, unscaled, without the cursor
};

// Every output's picture, or why none could be taken (to tell the user).
struct ScreenCapture {
  std::vector<CapturedOutput> outputs;
  std::string failure;  // empty when `outputs` holds every output
};

// What one read of a screen pixel gave: its colour, or nothing. `failure` says why, in
// words for the user, when the desktop (not the user) kept the colour from being read;
// the caller tells the user.
struct ScreenPixel {
  std::optional<TColor> colour;
  std::string failure;
};

// The pointer position and the pixels of the whole screen.
class ScreenReader {
 public:
  virtual ~ScreenReader() = default;
  // The pointer's position in screen coordinates, now.
  virtual QPoint CursorPos() = 0;
  // The colour of the screen pixel at a screen point, or nothing (and why, where the
  // desktop refused) when it cannot be read.
  virtual ScreenPixel PixelAt(QPoint screenPoint) = 0;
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
  // Whether the screen can be captured once for a pick over a frozen picture; false where
  // it is read directly (X11) or no capture source works.
  virtual bool CapturesScreen() { return false; }
  // Whether an event's position on the desktop (its global position) is where the pointer
  // truly is, over any program's window: where the display places every window (X11,
  // XWayland). False for a Wayland client, which knows positions only within its own
  // windows.
  virtual bool KnowsPointerOnDesktop() { return false; }
  // Captures every output; `done` is called once, perhaps before this returns, and never
  // after the reader is gone.
  using Captured = std::function<void(ScreenCapture capture)>;
  virtual void CaptureScreen(Captured done) { done({{}, "The screen cannot be captured here."}); }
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

// The clipboard: written by the copy menu, read by a paste into a field.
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
  // The text a paste from `source` brings, read within half a second where the display
  // lets an owner keep a reader waiting (X11: the toolkit would wait 5 s per request, three
  // times, with the window standing still). Nothing when the source holds no text or its
  // owner does not hand it over in time: the paste then changes nothing.
  virtual std::optional<std::string> PasteText(PasteSource source) = 0;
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
  // True where the desktop puts no frame around the program's windows and the toolkit's
  // own would offer buttons they do not ask for (a Wayland compositor without server-side
  // frames): each window then draws a title bar of its own (widgets/titlebar.h).
  virtual bool ProgramDrawsTitleBar() const { return false; }
  // Asks the compositor, before top-level `window` is first shown, to draw no shadow
  // around it: a window that shows the screen beside itself (the loupe) would otherwise
  // read its own shadow back.
  virtual void CastNoShadow(QWidget* window) = 0;
  // Tells the display that top-level `window`, which bypasses the window manager, has no
  // frame. The toolkit asks for a window's frame and place after each of its moves; where
  // the window says it has none that is one request instead of five.
  virtual void MarkFrameless(QWidget* window) = 0;
  // True where the window manager tiles a new window on the focused output even when it
  // asks to be full-screen on another (wlroots' X window manager under XWayland): a
  // full-screen window must then bypass it to show where it is put.
  virtual bool ManagerTilesFullScreenWindows() { return false; }
  // Gives the keyboard to `window` itself, not through the window manager: for when a
  // manager that was bypassed leaves the keyboard with no window and would ignore a
  // request for the window it still takes for the focused one.
  virtual void TakeKeyboard(QWidget* /*window*/) {}
};

// The program's entry on the desktop's session bus, under its application id: what a
// launcher, a desktop action or a shortcut asks of the running program reaches it here.
class DesktopEntry {
 public:
  virtual ~DesktopEntry() = default;
  // `token` lets the window take the focus where the desktop asks for one (empty when the
  // desktop sent none).
  using Answer = std::function<void(DesktopRequest request, const std::string& token)>;
  // Offers the program on the bus and hands each request to `answer`, from the event
  // loop. Returns at once, without waiting for the bus; a missing or failing bus, or a
  // name another instance holds, only means that no request comes.
  virtual void Offer(Answer answer) = 0;
};

// Shows a window and gives it the focus, with the desktop's token where the display needs
// one to let a window take the focus from another program's.
class WindowActivator {
 public:
  virtual ~WindowActivator() = default;
  virtual void Activate(QWidget* window, const std::string& token) = 0;
};

// All services of the running program.
struct Services {
  PointerConfiner& confiner;
  ScreenReader& screen;
  Clipboard& clipboard;
  Shell& shell;
  TaskbarState& taskbar;
  WindowFrames& frames;
  // Does nothing where the pointer cannot be held or moved; the screen is not read
  // directly there either, so the keyboard pick is the desktop portal's.
  PickPointer& pickPointer;
  // Nothing where the program is not offered on a session bus (tests, no desktop).
  DesktopEntry* desktopEntry = nullptr;
  WindowActivator* activator = nullptr;
};

}  // namespace picker
