#!/usr/bin/env bash
# Runs a command under a private Xvfb (1024x768x24), optionally with openbox as window
# manager (--wm), inside a private D-Bus session. Usage: with-x.sh [--wm] -- command...
set -euo pipefail

want_wm=0
while [ $# -gt 0 ]; do
  case "$1" in
    --wm) want_wm=1; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done

workdir=$(mktemp -d)
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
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

if [ "$want_wm" = 1 ]; then
  openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
  wm_pid=$!
  # Wait until openbox has claimed the window manager selection.
  for _ in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi

status=0
dbus-run-session -- "$@" || status=$?
exit "$status"
