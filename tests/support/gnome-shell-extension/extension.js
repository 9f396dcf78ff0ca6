// A test extension for GNOME Shell under test, never installed for users.
//
// GNOME Shell starts in the overview, where windows neither show as on a desktop nor take
// the keyboard: the extension leaves it once start-up is over and then writes the file
// that PICKER_SHELL_READY names, so that the harness knows the desktop is there.
//
// It also answers the harness on the session bus (object /io/github/picker/ShellTest of
// org.gnome.Shell): the windows the shell manages, one pixel of the stage as the screen
// shows it, a picture of part of it, where the visible pointer is, the state of the
// shell's colour picker, closing a program's windows as a user does, a switch of
// workspace, and a virtual pointer (with a wheel) and keyboard that reach the shell's own
// overlays as well as every client.
const { Clutter, Gio, GLib, Shell } = imports.gi;
const Main = imports.ui.main;
const Screenshot = imports.ui.screenshot;

const INTERFACE = `
<node>
  <interface name="io.github.picker.ShellTest">
    <method name="Windows"><arg type="s" direction="out" name="json"/></method>
    <method name="Pixel">
      <arg type="i" direction="in" name="x"/><arg type="i" direction="in" name="y"/>
      <arg type="i" direction="out" name="red"/><arg type="i" direction="out" name="green"/>
      <arg type="i" direction="out" name="blue"/>
    </method>
    <method name="Area">
      <arg type="i" direction="in" name="x"/><arg type="i" direction="in" name="y"/>
      <arg type="i" direction="in" name="width"/><arg type="i" direction="in" name="height"/>
      <arg type="s" direction="in" name="path"/>
    </method>
    <method name="CloseWindows">
      <arg type="i" direction="in" name="pid"/><arg type="i" direction="out" name="closed"/>
    </method>
    <method name="Pointer">
      <arg type="i" direction="out" name="x"/><arg type="i" direction="out" name="y"/>
    </method>
    <method name="PickPreview">
      <arg type="b" direction="out" name="shown"/><arg type="b" direction="out" name="reading"/>
      <arg type="i" direction="out" name="x"/><arg type="i" direction="out" name="y"/>
      <arg type="s" direction="out" name="colour"/>
    </method>
    <method name="Move">
      <arg type="d" direction="in" name="x"/><arg type="d" direction="in" name="y"/>
    </method>
    <method name="Nudge">
      <arg type="d" direction="in" name="dx"/><arg type="d" direction="in" name="dy"/>
    </method>
    <method name="Button">
      <arg type="u" direction="in" name="code"/><arg type="b" direction="in" name="pressed"/>
    </method>
    <method name="Scroll">
      <arg type="i" direction="in" name="notches"/>
    </method>
    <method name="ActivateWorkspace">
      <arg type="i" direction="in" name="index"/><arg type="i" direction="out" name="active"/>
    </method>
    <method name="Key">
      <arg type="u" direction="in" name="code"/><arg type="b" direction="in" name="pressed"/>
    </method>
  </interface>
</node>`;

function tellReady() {
  const path = GLib.getenv('PICKER_SHELL_READY');
  if (path)
    GLib.file_set_contents(path, 'ready\n');
}

function leaveOverview() {
  if (!Main.overview.visible) {
    tellReady();
    return;
  }
  const id = Main.overview.connect('hidden', () => {
    Main.overview.disconnect(id);
    tellReady();
  });
  Main.overview.hide();
}

function now() {
  return GLib.get_monotonic_time();
}

class ShellTest {
  constructor() {
    const seat = Clutter.get_default_backend().get_default_seat();
    this._pointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
    this._keyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
  }

  Windows() {
    const found = global.get_window_actors().map(actor => {
      const w = actor.get_meta_window();
      const frame = w.get_frame_rect();
      const client = w.frame_rect_to_client_rect(frame);
      return {
        title: w.get_title() || '', pid: w.get_pid(), x: frame.x, y: frame.y,
        width: frame.width, height: frame.height, clientX: client.x, clientY: client.y,
        clientWidth: client.width, clientHeight: client.height,
        above: w.is_above(), skipTaskbar: w.is_skip_taskbar(), focus: w.has_focus(),
        x11: w.get_client_type() === 1, maximized: w.get_maximized() !== 0,
        // Shown as a user sees it: a new window grows and fades in, and until it has, a
        // press where it will be goes to what is behind it (the desktop's long-press menu).
        visible: actor.visible && !w.minimized && actor.opacity === 255 &&
          actor.scale_x === 1 && actor.scale_y === 1,
        type: w.get_window_type(),
      };
    });
    return JSON.stringify(found);
  }

  PixelAsync(params, invocation) {
    const [x, y] = params;
    const screenshot = new Shell.Screenshot();
    screenshot.pick_color(x, y, (source, result) => {
      try {
        const [, colour] = screenshot.pick_color_finish(result);
        invocation.return_value(new GLib.Variant('(iii)', [colour.red, colour.green, colour.blue]));
      } catch (e) {
        invocation.return_error_literal(Gio.DBusError, Gio.DBusError.FAILED, `${e}`);
      }
    });
  }

  // A PNG of part of the stage, as the screen shows it (without the pointer), written to
  // `path`.
  AreaAsync(params, invocation) {
    const [x, y, width, height, path] = params;
    const screenshot = new Shell.Screenshot();
    const stream = Gio.File.new_for_path(path).replace(null, false,
      Gio.FileCreateFlags.REPLACE_DESTINATION, null);
    screenshot.screenshot_area(x, y, width, height, stream, (source, result) => {
      try {
        screenshot.screenshot_area_finish(result);
        stream.close(null);
        invocation.return_value(null);
      } catch (e) {
        invocation.return_error_literal(Gio.DBusError, Gio.DBusError.FAILED, `${e}`);
      }
    });
  }

  CloseWindows(pid) {
    let closed = 0;
    for (const actor of global.get_window_actors()) {
      const w = actor.get_meta_window();
      if (w.get_pid() === pid && w.get_transient_for() === null) {
        w.delete(global.get_current_time());
        closed++;
      }
    }
    return closed;
  }

  Pointer() {
    const [x, y] = global.get_pointer();
    return [x, y];
  }

  // GNOME Shell's colour picker, while it shows: whether it is still reading a preview,
  // where its last preview was taken and the colour it will answer with a click now.
  PickPreview() {
    const pick = Main.uiGroup.get_children().find(a => a instanceof Screenshot.PickPixel);
    if (!pick)
      return [false, false, 0, 0, ''];
    const [x, y] = pick._previewCursor.get_position();
    const c = pick._color;
    return [true, pick._inPick, x, y, c ? `${c.red},${c.green},${c.blue}` : ''];
  }

  Move(x, y) {
    this._pointer.notify_absolute_motion(now(), x, y);
  }

  Nudge(dx, dy) {
    this._pointer.notify_relative_motion(now(), dx, dy);
  }

  Button(code, pressed) {
    // The harness names buttons by their evdev codes; the virtual device takes Clutter's
    // numbers (1 left, 2 middle, 3 right).
    const number = { 272: 1, 273: 3, 274: 2 }[code] ?? code;
    this._pointer.notify_button(now(), number,
      pressed ? Clutter.ButtonState.PRESSED : Clutter.ButtonState.RELEASED);
  }

  // The wheel turned by whole notches: positive away from the user (up), as a wheel's
  // notches are counted on the screen.
  Scroll(notches) {
    const direction = notches > 0 ? Clutter.ScrollDirection.UP : Clutter.ScrollDirection.DOWN;
    for (let i = 0; i < Math.abs(notches); i++)
      this._pointer.notify_discrete_scroll(now(), direction, Clutter.ScrollSource.WHEEL);
  }

  // Switches to the workspace `index` (0 the first), adding workspaces up to it, as the
  // user's workspace shortcut does; gives the active workspace's index.
  ActivateWorkspace(index) {
    const manager = global.workspace_manager;
    while (manager.get_n_workspaces() <= index)
      manager.append_new_workspace(false, global.get_current_time());
    manager.get_workspace_by_index(index).activate(global.get_current_time());
    return manager.get_active_workspace_index();
  }

  Key(code, pressed) {
    this._keyboard.notify_key(now(), code,
      pressed ? Clutter.KeyState.PRESSED : Clutter.KeyState.RELEASED);
  }
}

class TestSession {
  enable() {
    this._service = new ShellTest();
    this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE, this._service);
    this._object.export(Gio.DBus.session, '/io/github/picker/ShellTest');
    if (Main.layoutManager._startingUp) {
      this._startup = Main.layoutManager.connect('startup-complete', () => {
        Main.layoutManager.disconnect(this._startup);
        this._startup = 0;
        leaveOverview();
      });
    } else {
      leaveOverview();
    }
  }

  disable() {
    if (this._startup)
      Main.layoutManager.disconnect(this._startup);
    this._startup = 0;
    this._object?.unexport();
    this._object = null;
    this._service = null;
  }
}

function init() {
  return new TestSession();
}
