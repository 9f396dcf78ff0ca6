// GNOME Shell starts in the overview, where windows neither show as on a desktop nor take
// the keyboard. This test extension leaves it once start-up is over and then writes the
// file that PICKER_SHELL_READY names, so that the harness knows the desktop is there.
const { GLib } = imports.gi;
const Main = imports.ui.main;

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

class TestSession {
  enable() {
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
  }
}

function init() {
  return new TestSession();
}
