"""What a blind user hears: the picker read by Orca itself, driven by real keys.

Starts the accessibility bus on the private session bus that with-x.sh provides, then
speech-dispatcher (through Orca, with its dummy output module: no sound card needed) and
Orca, each in a private home; Orca's debug log records every utterance as a line
"SPEECH OUTPUT: '...'", and each case asserts on the utterances its keys produced.

Needs the system's Python with Orca (Debian's orca, python3-pyatspi, speech-dispatcher)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import picker_e2e as e2e  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
# Orca answers on its own time: a little more than the program's own conditions.
SPEECH_TIMEOUT = max(e2e.TIMEOUT * 2, 40)

# Orca's settings: speech through speech-dispatcher, no "Welcome" tutorial messages.
ORCA_SETTINGS = """{
 "general": {"enableSpeech": true, "speechServerFactory": "orca.speechdispatcherfactory",
             "enableTutorialMessages": false, "enablePositionSpeaking": true},
 "pronunciations": {}, "keybindings": {}, "profiles": {"default": {"profile": ["Default", "default"]}}
}
"""
# speech-dispatcher with the dummy module only: it needs no synthesiser and no sound card.
SPEECHD_CONF = """AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
LogLevel 3
"""


UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?(?:ACSS|$| \{|\{)", re.M | re.S)


class Orca:
    """Orca running in a private home, and what it has said."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="picker-orca-")
        config = os.path.join(self.home, ".config")
        prefs = os.path.join(self.home, "orca")
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        os.makedirs(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as f:
            f.write(ORCA_SETTINGS)
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w",
                  encoding="utf-8") as f:
            f.write(SPEECHD_CONF)
        self.log = os.path.join(self.home, "orca-debug.log")
        env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=config,
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"), GSETTINGS_BACKEND="memory")
        self._stderr = open(os.path.join(self.home, "orca-stderr.log"), "w", encoding="utf-8")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(HERE, "orca_logged.py"), self.log, prefs],
            env=env, stdout=self._stderr, stderr=self._stderr)
        # Orca greets the user once it listens to the accessibility bus.
        self.wait_said(lambda said: any("Screen reader on" in u for u in said), "Orca started",
                       since=0)

    def text(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def mark(self):
        """A point in what Orca has said: utterances after it are `said(mark)`."""
        return len(self.text())

    def said(self, since):
        return UTTERANCE.findall(self.text()[since:])

    def wait_said(self, condition, what, since, timeout=SPEECH_TIMEOUT):
        """Waits until the utterances since `since` fulfil `condition`, and returns them."""
        last = []

        def check():
            if self.process.poll() is not None:
                raise AssertionError(f"Orca ended (status {self.process.returncode})\n" +
                                     self.stderr_tail())
            last[:] = self.said(since)
            return condition(last)

        try:
            e2e.wait_for(check, what, timeout)
        except AssertionError as e:
            raise AssertionError(f"{e}\nOrca said: {last}") from None
        return list(last)

    def quiet(self, since, seconds=1.0):
        """Waits until Orca has said nothing new for `seconds`; returns what it said."""
        last = None
        still = time.monotonic()
        deadline = time.monotonic() + SPEECH_TIMEOUT
        while time.monotonic() < deadline:
            now = self.said(since)
            if now != last:
                last, still = now, time.monotonic()
            elif time.monotonic() - still >= seconds:
                return now
            time.sleep(0.05)
        raise AssertionError(f"Orca did not fall quiet; said {last}")

    def idle(self, seconds=1.0):
        """Waits until Orca has logged nothing for `seconds`: it has handled every event."""
        last, still = None, time.monotonic()
        deadline = time.monotonic() + SPEECH_TIMEOUT
        while time.monotonic() < deadline:
            now = self.mark()
            if now != last:
                last, still = now, time.monotonic()
            elif time.monotonic() - still >= seconds:
                return
            time.sleep(0.05)
        raise AssertionError("Orca did not fall idle")

    def stderr_tail(self):
        self._stderr.flush()
        with open(self._stderr.name, encoding="utf-8", errors="replace") as f:
            return "--- Orca's standard error ---\n" + f.read()[-3000:]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._stderr.close()
        keep = os.environ.get("PICKER_ORCA_LOG")  # where to keep Orca's log, for a look
        if keep:
            shutil.copy(self.log, keep)
        shutil.rmtree(self.home, ignore_errors=True)


# --- the cases ------------------------------------------------------------------------

ORCA = None  # one Orca for all cases: it starts slowly


def count(said, text):
    return sum(1 for u in said if u == text)


def has(said, pattern):
    return any(re.search(pattern, u) for u in said)


def hex_of(rgb):
    return "#" + "".join(f"{c:02X}" for c in rgb)


class HeardPicker(e2e.Picker):
    """The picker started with Orca listening; `self.mark` is moved by each `hear`."""

    def __init__(self):
        self.mark = ORCA.mark()
        super().__init__(env=dict(os.environ, GSETTINGS_BACKEND="memory"))

    def hear(self, what, *patterns, keys=(), action=None, quiet=False):
        """Presses `keys` (names for xdotool) or runs `action`, waits until Orca has said
        something that matches each regular expression of `patterns` and returns what it
        said; with `quiet`, also until it has stopped talking. Without keys or an action,
        what was said since the last `hear` (or the start) counts."""
        mark = ORCA.mark() if keys or action else self.mark
        for key in keys:
            self.keys(key)
        if action:
            action()
        said = ORCA.wait_said(lambda s: all(has(s, p) for p in patterns), what, since=mark)
        if quiet:
            said = ORCA.quiet(mark)
        self.mark = mark
        return said


    def type_settled(self, text):
        """Types `text` and waits until Orca has caught up with what it changed. A user
        pauses before Enter; without the pause Orca may take the next field's caret
        movement (its text rewritten for the new colour) for the focus, late, and then not
        speak the field when it really takes the focus."""
        mark = ORCA.mark()
        self.type_text(text)
        ORCA.wait_said(lambda s: len(s) >= len(text), f"the echo of {text!r}", since=mark)
        ORCA.idle()


def no_selection_chatter(said):
    assert not has(said, r"unselected|selected"), said



cases = e2e.Cases("orca")


@cases.case
def fields_heard_as_named_spin_buttons():
    with HeardPicker() as p:
        # The first field has the focus as the window opens: its name, role, full value
        # and, in its description, the colour and its range; not its caption "H".
        said = p.hear("the window and the hue field", r"MainForm frame",
                      r"^Hue 0 spin button\.$", r"0 to 360 degrees", quiet=True)
        assert not has(said, r"\bH Hue\b"), said
        expected = [("Saturation", "0", "0 to 100 percent"), ("Value", "0", "0 to 100 percent"),
                    ("Red", "0", "0 to 255"), ("Green", "0", "0 to 255"),
                    ("Blue", "0", "0 to 255"),
                    ("Colour value", "16777215", "0 to 16777215: red plus 256 times green")]
        for name, value, description in expected:
            said = p.hear(f"Tab to {name}", rf"^{name} {value} spin button\.$",
                          rf"^#[0-9A-F]{{6}}, .*\. {description}", keys=["Tab"], quiet=True)
            # One utterance for the field, none for the selection a Tab makes or ends.
            assert count(said, f"{name} {value} spin button.") == 1, said
            no_selection_chatter(said)


@cases.case
def colour_heard_after_enter_and_after_steps():
    with HeardPicker() as p:
        p.hear("the hue field", r"^Hue 0 spin button\.$")
        # Saturation and value 100, then hue 30: each Enter moves on to the next field,
        # which is heard with the colour the typed number made.
        p.hear("saturation typed", r"^Saturation 0 spin button", keys=["Tab"])
        p.type_settled("100")
        p.hear("Enter after saturation", r"^Value 0 spin button", r"^#000000, black\.",
               keys=["Return"])
        p.type_settled("100")
        p.hear("Enter after value", r"^Red 255 spin button", r"^#FF0000, red\.",
               keys=["Return"])
        p.hear("back to hue", r"^Hue 0 spin button", keys=["shift+Tab"] * 3)
        p.type_settled("30")
        said = p.hear("Enter after hue 30", r"^Saturation 100 spin button",
                      r"^#FF7F00, near dark orange\. 0 to 100 percent", keys=["Return"],
                      quiet=True)
        # The colour is not spoken at each typed digit.
        assert not has(said, "notification"), said

        # A step speaks the new number once, and then the colour.
        rgb = e2e.hsv_to_rgb(30, 0.99, 1)
        said = p.hear("Down in saturation", r"^99$", rf"^notification {hex_of(rgb)}, ",
                      keys=["Down"], quiet=True)
        assert count(said, "99") == 1, said
        said = p.hear("Page Up in saturation", r"^100$",
                      r"^notification #FF7F00, near dark orange\.$", keys=["Page_Up"],
                      quiet=True)
        assert count(said, "100") == 1, said
        no_selection_chatter(said)


@cases.case
def clamp_heard_once():
    with HeardPicker() as p:
        p.hear("the hue field", r"^Hue 0 spin button\.$")
        p.type_text("400")
        said = p.hear("the clamp to 360", r"^360$", quiet=True)
        assert count(said, "360") == 1, said


@cases.case
def copy_menu_heard_with_positions_and_the_copy():
    with HeardPicker() as p:
        p.hear("the hue field", r"^Hue 0 spin button\.$")
        e2e.set_clipboard("<nothing copied>")
        p.hear("the menu opened", r"^notification Copy menu, 6 items", keys=["ctrl+shift+c"])
        p.hear("the first item", r"^R=255,G=255,B=255\.$", r"^1 of 6\.$", keys=["Down"])
        p.hear("the second item", r"^COLOR=clWhite\.$", r"^2 of 6\.$", keys=["Down"])
        p.hear("the copy confirmed", r"^notification Copied COLOR=clWhite\.$", keys=["Return"])
        p.wait(lambda: e2e.clipboard() == "COLOR=clWhite", "the copied text on the clipboard")


@cases.case
def longer_copy_menu_heard_with_a_further_form_and_a_colour_taken():
    with HeardPicker() as p:
        p.hear("the hue field", r"^Hue 0 spin button\.$")
        e2e.set_clipboard("<nothing copied>")
        # A copy makes the colour one of the session's.
        p.hear("the menu opened", r"^notification Copy menu, 6 items", keys=["ctrl+shift+c"])
        p.hear("the copy confirmed", r"^notification Copied R=255,G=255,B=255\.$",
               keys=["Down", "Return"])
        # Six forms, seven further ones for white (its CSS name among them), its contrast on
        # white and on black (nothing taken before it), white taken.
        p.hear("the longer menu opened",
               r"^notification Copy menu with more forms and the colours taken, \d+ items",
               r"^notification Copy menu with more forms and the colours taken, 16 items;",
               keys=["ctrl+shift+f"])
        p.hear("the first further form", r"^#ffffff\.$", keys=["Down"] * 7)
        p.keys("Escape")
        p.hear("the longer menu again", r"^notification Copy menu with more forms",
               keys=["ctrl+shift+f"])
        p.hear("the colour taken, last in the menu", r"^#FFFFFF, white\.$", keys=["Up"])
        p.keys("Escape")


@cases.case
def pallet_and_the_palette_one_cell_per_move():
    with HeardPicker() as p:
        p.hear("the hue field", r"^Hue 0 spin button\.$")
        p.hear("the check box", r"^Palette check box not checked\.$", keys=["Tab"] * 7)
        p.hear("the window grown", r"^checked$", r"^notification The hue and saturation field, "
               r"the value bar and the web palette are shown\.$", keys=["space"])
        p.wait(lambda: p.geometry()[3] == p.FULL_HEIGHT, "the full window")
        p.hear("the palette", r"Web palette", action=lambda: p.click(*p.cell_point(0, 0)))
        cell = r"^#[0-9a-f]{6}\.$"
        for key, colour, place in (("Down", "#000033", "column 1, row 2"),
                                   ("Right", "#003333", "column 2, row 2"),
                                   ("Up", "#003300", "column 2, row 1")):
            said = p.hear(f"{key} in the palette", rf"^{colour}\.$", rf"^near [a-z ]+, {place}\.$",
                          keys=[key], quiet=True)
            # One cell, never the row.
            assert sum(1 for u in said if re.match(cell, u)) == 1, said
            p.wait(lambda: p.swatch_colour() == tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5)),
                   f"the swatch in {colour}")


@cases.case
def about_window_from_the_keyboard():
    version = os.environ.get("PICKER_FILE_VERSION", "")
    with HeardPicker() as p:
        p.hear("the hue field", r"^Hue 0 spin button\.$")
        for _ in range(2):  # heard at each opening
            said = p.hear("the About window opened by F1", r"InfoForm dialog", keys=["F1"])
            about = p.wait(lambda: p.find_window(" - InfoForm$"), "the About window")
            text = next(u for u in said if "InfoForm dialog" in u)
            # The title with the version, the credit, the system and the memory.
            for part in (f"Ver.{version}", "Linux", "physical memory"):
                assert part in text, (part, text)
            before = e2e.Screenshot(window=about)
            links = [os.path.basename(p.binary), 'Create Shortcut into "Desktop"',
                     "Open Folder This Program in", "http", "@"]
            for link in links + links[:1]:  # round to the first again
                p.hear(f"Tab to {link}", rf"^.*{re.escape(link)}.* link\.$", keys=["Tab"])
                # The focus is heard, not drawn.
                after = e2e.Screenshot(window=about)
                assert after._data == before._data, f"the About window drew something for {link}"
            # Any other key closes it, as before.
            p.keys("Escape")
            p.wait(lambda: p.find_window(" - InfoForm$", visible=False) is None,
                   "the About window closed")
            p.hear("the main window again", r"MainForm")


class TwoColours(e2e.ImageWindow):
    """Another program's window in two known colours side by side, each half `HALF` device
    pixels wide."""

    HALF = 40
    PLACE = (600, 300)

    def __init__(self, left, right):
        half = self.HALF
        super().__init__("orca-colours", (2 * half, half), self.PLACE,
                         lambda x, y: left if x < half else right,
                         probes=((0, 0), (2 * half - 1, 0)))

    def last_left(self):
        """The device pixel of the left colour next to the right one, halfway down."""
        return self.origin[0] + self.HALF - 1, self.origin[1] + self.HALF // 2


@cases.case
def keyboard_pick_speaks_the_colour_under_the_hot_spot():
    orange, blue = (0xFF, 0x80, 0x00), (0x00, 0x00, 0xFF)
    with TwoColours(orange, blue) as colours, HeardPicker() as p:
        p.hear("the hue field", r"^Hue 0 spin button\.$", quiet=True)
        start_word = p.field_text("WORD")
        ORCA.idle()  # what reading the field said is done with
        hot = colours.last_left()
        e2e.move_pointer(hot)
        before = p.windows()
        p.activate()
        # The loupe's colour, in the swatch's words, as the pick starts ...
        p.hear("the colour as the pick starts",
               r"^notification #FF8000, red 255, green 128, blue 0, near dark orange\.?$",
               keys=["ctrl+shift+p"])
        # ... and the new one after a step of one pixel onto the other colour.
        said = p.hear("the colour after Right",
                      r"^notification #0000FF, red 0, green 0, blue 255, blue\.?$",
                      action=lambda: e2e.xdo("key", "Right"), quiet=True)
        # Orca may still read the loupe's first name as the pick takes the keyboard; the
        # last colour heard is the one under the hot spot.
        colours_said = [u for u in said if re.search(r"#[0-9A-F]{6}, red", u)]
        assert "#0000FF" in colours_said[-1], said
        step = (hot[0] + 1, hot[1])
        assert e2e.pointer() == step, (e2e.pointer(), step)
        # Esc ends the pick; the colour and the picker stay.
        e2e.xdo("key", "Escape")
        p.wait(lambda: p.windows() == before, "the loupe closed")
        assert p.alive(), "Esc during the pick closed the picker"
        assert p.field_text("WORD") == start_word, "Esc changed the colour"


def heard_after(said, pattern):
    """The utterance right after the last one that matches `pattern` (None if none)."""
    places = [i for i, u in enumerate(said) if re.search(pattern, u)]
    return said[places[-1] + 1] if places and places[-1] + 1 < len(said) else None


@cases.case
def keyboard_pick_speaks_the_contrast_right_after_the_colour():
    # The pixel under the hot spot as text on the current colour (white): its contrast in
    # words, heard right after its colour's notice, as the pick starts and after a step.
    orange, blue = (0xFF, 0x80, 0x00), (0x00, 0x00, 0xFF)
    orange_notice = r"^notification #FF8000, red 255, green 128, blue 0, near dark orange\.?$"
    blue_notice = r"^notification #0000FF, red 0, green 0, blue 255, blue\.?$"
    with TwoColours(orange, blue) as colours, HeardPicker() as p:
        p.hear("the hue field", r"^Hue 0 spin button\.$", quiet=True)
        ORCA.idle()
        e2e.move_pointer(colours.last_left())
        before = p.windows()
        p.activate()
        said = p.hear("the contrast as the pick starts", orange_notice,
                      r"^contrast 2\.51 to 1, Lc 48\.?$", keys=["ctrl+shift+p"], quiet=True)
        assert re.match(r"^contrast 2\.51 to 1, Lc 48\.?$",
                        heard_after(said, orange_notice) or ""), said
        said = p.hear("the contrast after Right", blue_notice,
                      r"^contrast 8\.59 to 1, AAA, Lc 85\.?$",
                      action=lambda: e2e.xdo("key", "Right"), quiet=True)
        assert re.match(r"^contrast 8\.59 to 1, AAA, Lc 85\.?$",
                        heard_after(said, blue_notice) or ""), said
        e2e.xdo("key", "Escape")
        p.wait(lambda: p.windows() == before, "the loupe closed")


if __name__ == "__main__":
    e2e.set_up_environment()
    bus = e2e.start_accessibility_bus()
    try:
        ORCA = Orca()
        try:
            status = cases.run()
        finally:
            ORCA.stop()
    finally:
        bus.terminate()
        bus.wait()
    sys.exit(status)
