#!/usr/bin/env bash
# Builds the Debian package: build-pkg/picker_<version>_<arch>.deb (Release, installed
# under /usr). Install it with: sudo apt-get install ./build-pkg/picker_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build-pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DPICKER_BUILD_TESTS=OFF -DPICKER_BUILD_BENCH=OFF >/dev/null
cmake --build build-pkg
rm -f build-pkg/picker_*.deb
(cd build-pkg && cpack -G DEB >/dev/null)
ls build-pkg/picker_*.deb
