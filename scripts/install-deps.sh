#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing picker need.
# Safe to run again: it installs only what is missing. Uses sudo when not root.
set -euo pipefail

build_pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools
  libxcb1-dev libxcb-xinput-dev libelf-dev libgl-dev)
run_pkgs=(fonts-ocr-b fonts-liberation2 xdg-utils libqt6widgets6 qt6-qpa-plugins)
# A Wayland desktop without XWayland: Qt's Wayland platform plugin.
run_pkgs+=(qt6-wayland)
# The session bus (Qt's D-Bus module) and gapplication, which the desktop actions' Exec
# lines run and the end-to-end tests call the picker with (gdbus asks the bus its owner).
run_pkgs+=(libqt6dbus6 libglib2.0-bin)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev clang clang-format libclang-rt-14-dev
  xvfb xauth openbox xdotool xclip x11-utils x11-xserver-utils x11-apps imagemagick
  dbus dbus-x11 liblnk-utils desktop-file-utils appstream locales python3)
# The environments the end-to-end tests run the picker under: other window managers, a
# dark palette (qt6ct), Wayland (headless sway, XWayland, the desktop portal and its wlroots
# backend) and the accessibility bus.
test_pkgs+=(qt6ct xfwm4 metacity fluxbox icewm i3-wm
  sway xwayland grim slurp wtype wl-clipboard xdg-desktop-portal xdg-desktop-portal-wlr
  xdg-desktop-portal-gtk pipewire qt6-wayland wayland-protocols libwayland-dev
  at-spi2-core python3-gi gir1.2-atspi-2.0)
# The tests' own keyboard for sway, whose keys stay down as long as a test holds them:
# xkbcommon for its keymap, xkb-data for the US layout.
test_pkgs+=(libxkbcommon-dev xkb-data)
# A cursor theme that draws, for the Wayland drags held as a user with a visible pointer
# has them.
test_pkgs+=(adwaita-icon-theme)
# KWin on X11 for the window-manager matrix, with its default decoration.
test_pkgs+=(kwin-x11 kwin-style-breeze)
# KDE's compositor for the Wayland tests: headless kwin_wayland, KDE's portal backend (a Qt 5
# program, which needs Qt 5's Wayland plugin there) and KWin's fake-input protocol for the
# test's input program.
test_pkgs+=(kwin-wayland xdg-desktop-portal-kde qtwayland5 plasma-wayland-protocols)
# GNOME: mutter and GNOME Shell on X11 for the window-manager matrix, and headless GNOME Shell
# with GNOME's portal backend for the Wayland tests (in namespaces that util-linux's unshare
# makes).
test_pkgs+=(mutter gnome-shell xdg-desktop-portal-gnome util-linux)
# The title bar the picker draws on native GNOME is read off the screen as a user reads it
# (tesseract's OCR of a screenshot).
test_pkgs+=(tesseract-ocr tesseract-ocr-eng)
# A real browser reads the copy menu's CSS forms back (tests/browser).
test_pkgs+=(chromium)
# The contrast test runs the reference checkers under Node, installed with npm into the
# build tree at test time. A machine's own Node with npm (NodeSource's, say) is kept: Debian's
# npm would conflict with it.
if ! { command -v node && command -v npm; } >/dev/null 2>&1; then
  test_pkgs+=(nodejs npm)
fi
# Debian's package checker judges the .deb.
test_pkgs+=(lintian)
# The screen reader test: Orca itself, speaking through speech-dispatcher's dummy module.
test_pkgs+=(orca speech-dispatcher python3-pyatspi python3-speechd gir1.2-gtk-3.0 gir1.2-wnck-3.0)
# The icons are rendered from their SVG at build time and compiled in as pixels (a Python
# script); the Debian package needs dpkg-shlibdeps.
build_pkgs+=(librsvg2-bin python3 dpkg-dev)
# Pointer confinement on Wayland: the pointer-constraints protocol, libwayland-client and
# Qt's native interface (private headers) for the program's surfaces.
build_pkgs+=(libwayland-dev wayland-protocols qt6-base-private-dev)
# The wlroots protocols (the capture of each output, the tests' virtual pointer): their
# descriptions ship in Debian only with the Rust crate's sources.
build_pkgs+=(librust-wayland-protocols-dev)

# The start-up benchmark measures a peer colour picker beside ours; the drag benchmark
# sends its pointer moves through XTest from Python (ctypes).
bench_pkgs=(gpick libx11-6 libxtst6)

case "${1:-all}" in
  run) wanted=("${build_pkgs[@]}" "${run_pkgs[@]}") ;;
  test|all) wanted=("${build_pkgs[@]}" "${run_pkgs[@]}" "${test_pkgs[@]}") ;;
  bench) wanted=("${build_pkgs[@]}" "${run_pkgs[@]}" "${test_pkgs[@]}" "${bench_pkgs[@]}") ;;
  *) echo "usage: $0 [run|test|bench]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests check number formatting in a German locale.
if [ "${1:-all}" != run ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
