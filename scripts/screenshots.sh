#!/usr/bin/env bash
# Makes the README's screenshots under a private Xvfb with openbox: docs/compact.png (the
# compact window) and docs/full.png (with the field, the bar and the palette), both with a
# colour typed into R, G and B.
# Usage: scripts/screenshots.sh        (PICKER_BIN=path uses that program instead of building)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ -z "${PICKER_BIN:-}" ]; then
  bash scripts/install-deps.sh test
  cmake -S . -B build -G Ninja -DPICKER_BUILD_TESTS=OFF -DPICKER_BUILD_BENCH=OFF >/dev/null
  cmake --build build --target picker
  PICKER_BIN=$root/build/src/picker/picker
fi
export PICKER_BIN
mkdir -p docs

if [ "${PICKER_SHOTS_INSIDE_X:-}" != 1 ]; then
  PICKER_SHOTS_INSIDE_X=1 exec tests/support/with-x.sh --wm -- bash "$0" "$@"
fi

# Waits (at most about 10 s) until a command succeeds.
wait_for() {
  for _ in $(seq 1 200); do "$@" && return 0; sleep 0.05; done
  echo "timed out waiting for: $*" >&2
  return 1
}
client_height() { xwininfo -id "$win" | awk '/Height:/ {print $2}'; }
# Captures the window with its frame once two captures in a row are the same, so that the
# picture is not taken halfway through a repaint.
shoot() {
  local out=$1
  local tmp=$out.tmp.png
  import -frame -window "$win" "$tmp"
  for _ in $(seq 1 40); do
    sleep 0.1
    import -frame -window "$win" "$out"
    cmp -s "$tmp" "$out" && break
    mv "$out" "$tmp"
  done
  rm -f "$tmp"
}
type_into() {  # x y text: the field at client (x, y) gets the text
  xdotool mousemove --window "$win" "$1" "$2" click --repeat 3 1
  xdotool key --window "$win" ctrl+a
  xdotool type --window "$win" --delay 20 "$3"
}

LC_ALL=C.UTF-8 "$PICKER_BIN" &
picker_pid=$!
trap 'kill "$picker_pid" 2>/dev/null || true' EXIT
wait_for xdotool search --name '^picker Ver' >/dev/null
win=$(xdotool search --name '^picker Ver' | head -n1)
wait_for sh -c "xwininfo -id $win | grep -q 'Map State: IsViewable'"

type_into 100 65 64    # R
type_into 148 65 160   # G
type_into 196 65 224   # B
xdotool key --window "$win" Return Return  # on to WORD, then to PALLET: no blinking caret
xdotool mousemove 1000 740
shoot docs/compact.png

xdotool mousemove --window "$win" 14 96 click 1   # PALLET
wait_for test "$(client_height)" = 258
xdotool mousemove 1000 740
shoot docs/full.png
echo "wrote docs/compact.png and docs/full.png"
