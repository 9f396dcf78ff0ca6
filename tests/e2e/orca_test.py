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
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Orca answers on its own time: a little more than the program's own conditions.
SPEECH_TIMEOUT = max(e2e.TIMEOUT, 30)

# Orca's settings: speech through speech-dispatcher, no "Welcome" tutorial messages.
ORCA_SETTINGS = """{
 "general": {"enableSpeech": true, "speechServerFactory": "orca.speechdispatcherfactory",
             "enableTutorialMessages": false},
 "pronunciations": {}, "keybindings": {}, "profiles": {"default": {"profile": ["Default", "default"]}}
}
"""
# speech-dispatcher with the dummy module only: it needs no synthesiser and no sound card.
SPEECHD_CONF = """AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
LogLevel 3
"""


def start_accessibility_bus():
    """Starts the accessibility bus and waits until the session bus knows it."""
    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately", "--a11y=1"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def owned():
        out = e2e.run("dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                      "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                      "string:org.a11y.Bus", check=False)
        return "boolean true" in out

    e2e.wait_for(owned, "the accessibility bus")
    return launcher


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
        shutil.rmtree(self.home, ignore_errors=True)
