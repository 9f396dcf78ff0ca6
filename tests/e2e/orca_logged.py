"""Starts Orca with its debug log written line by line, so that a test can read each
utterance as soon as Orca has spoken it. Orca's own launcher opens the log with a block
buffer; this does what the launcher does, without its check for other Orca instances of
the same user (other test runs may have theirs).

Usage: orca_logged.py LOG_FILE PREFERENCES_DIR"""

import sys

from orca import debug

log_file, prefs_dir = sys.argv[1:3]
debug.debugLevel = debug.LEVEL_INFO
debug.debugFile = open(log_file, "w", buffering=1, encoding="utf-8")

from orca import orca  # noqa: E402  (after the log is set up: it logs while importing)

manager = orca.getSettingsManager()
manager.activate(prefs_dir, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
