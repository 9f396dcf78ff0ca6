#!/usr/bin/env bash
# Runs a command under a private Xvfb (1024x768x24), optionally with a window manager
# (--wm: openbox; --wm NAME: openbox, xfwm4, metacity, fluxbox, icewm, i3, kwin_x11, mutter
# or gnome-shell),
# inside a private D-Bus session. Usage: with-x.sh [--wm [NAME]] -- command...
set -euo pipefail

wm=""
while [ $# -gt 0 ]; do
  case "$1" in
    --wm)
      wm=openbox; shift
      if [ $# -gt 0 ] && [ "$1" != "--" ]; then wm="$1"; shift; fi ;;
    --) shift; break ;;
    *) break ;;
  esac
done

workdir=$(mktemp -d)
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  for bus in ${bus_pids:-}; do kill "$bus" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

# -displayfd picks a free display number and tells it once the server is ready.
exec 3>"$workdir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 200); do
  [ -s "$workdir/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$workdir/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
exec 3>&-
[ -s "$workdir/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$workdir/display")"
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY

if [ -n "$wm" ]; then
  # Each window manager keeps its settings in a home of its own, away from the user's.
  wm_home="$workdir/wm-home"
  mkdir -p "$wm_home"
  case "$wm" in
    openbox) wm_cmd=(openbox --sm-disable) ;;
    xfwm4) wm_cmd=(xfwm4 --compositor=off --sm-client-disable) ;;
    metacity) wm_cmd=(metacity --replace) ;;
    fluxbox) wm_cmd=(fluxbox -no-slit -no-toolbar) ;;
    icewm) wm_cmd=(icewm) ;;
    mutter) wm_cmd=(mutter --x11 --replace --sm-disable) ;;
    gnome-shell)
      # GNOME Shell needs a system bus (an empty private one does: it only asks it for the
      # login manager) and its own session bus, and its settings in a key file of its home,
      # which enable the test extension that leaves the overview and tells when it has.
      here=$(cd "$(dirname "$0")" && pwd)
      exec 4>"$workdir/system-bus"
      dbus-daemon --config-file="$here/system-bus.conf" --nofork --nopidfile --print-address=4 \
        >"$workdir/system-bus.log" 2>&1 &
      bus_pids="$!"
      exec 4>"$workdir/shell-bus"
      dbus-daemon --session --nofork --nopidfile --print-address=4 >"$workdir/shell-bus.log" 2>&1 &
      bus_pids="$bus_pids $!"
      exec 4>&-
      for _ in $(seq 1 200); do
        [ -s "$workdir/system-bus" ] && [ -s "$workdir/shell-bus" ] && break
        sleep 0.05
      done
      extensions="$wm_home/.local/share/gnome-shell/extensions"
      mkdir -p "$extensions" "$wm_home/.config/glib-2.0/settings"
      cp -r "$here/gnome-shell-extension" "$extensions/picker-test@picker.invalid"
      cat >"$wm_home/.config/glib-2.0/settings/keyfile" <<'KEYS'
[org/gnome/shell]
enabled-extensions=['picker-test@picker.invalid']
disable-user-extensions=false
welcome-dialog-last-shown-version='999'

[org/gnome/desktop/notifications]
show-banners=false
KEYS
      shell_ready="$workdir/shell-ready"
      wm_cmd=(env DBUS_SYSTEM_BUS_ADDRESS="$(head -n1 "$workdir/system-bus")"
        DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$workdir/shell-bus")" GSETTINGS_BACKEND=keyfile
        PICKER_SHELL_READY="$shell_ready" XDG_DATA_HOME="$wm_home/.local/share"
        gnome-shell --x11 --replace --sm-disable) ;;
    kwin_x11)
      # No compositing (there is no GPU), and no session bus: without one it would start
      # a bus of its own for the display and leave it running.
      wm_cmd=(env KWIN_COMPOSE=N DBUS_SESSION_BUS_ADDRESS=disabled: kwin_x11 --replace) ;;
    i3)
      printf '%s\n' 'font pango:monospace 8' 'focus_follows_mouse no' >"$wm_home/i3.conf"
      wm_cmd=(i3 -c "$wm_home/i3.conf") ;;
    *) echo "unknown window manager: $wm" >&2; exit 2 ;;
  esac
  HOME="$wm_home" XDG_CONFIG_HOME="$wm_home/.config" "${wm_cmd[@]}" >"$workdir/wm.log" 2>&1 &
  wm_pid=$!
  # Wait until the window manager has claimed the screen and says so (EWMH). One that
  # never does fails the run: the tests would otherwise run without a window manager.
  announced=""
  for _ in $(seq 1 400); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      announced=yes
      break
    fi
    kill -0 "$wm_pid" 2>/dev/null || { cat "$workdir/wm.log" >&2; exit 1; }
    sleep 0.05
  done
  if [ -z "$announced" ]; then
    echo "the window manager $wm did not announce itself (_NET_SUPPORTING_WM_CHECK) within the wait" >&2
    cat "$workdir/wm.log" >&2
    exit 1
  fi
  if [ -n "${shell_ready:-}" ]; then
    # GNOME Shell's start-up ends in the overview, which the test extension leaves.
    for _ in $(seq 1 600); do
      [ -s "$shell_ready" ] && break
      kill -0 "$wm_pid" 2>/dev/null || { cat "$workdir/wm.log" >&2; exit 1; }
      sleep 0.05
    done
    if [ ! -s "$shell_ready" ]; then
      echo "GNOME Shell did not leave its overview within the wait" >&2
      tail -n 40 "$workdir/wm.log" >&2
      exit 1
    fi
  fi
  export PICKER_WM="$wm"
  # For a test that has to hold the window manager still (SIGSTOP) for a moment.
  export PICKER_WM_PID="$wm_pid"
fi

status=0
dbus-run-session -- "$@" || status=$?
exit "$status"
