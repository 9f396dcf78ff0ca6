#!/usr/bin/env bash
# Installs what is missing, builds picker and starts it on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DPICKER_BUILD_TESTS=OFF -DPICKER_BUILD_BENCH=OFF >/dev/null
cmake --build build --target picker
exec ./build/src/picker/picker "$@"
