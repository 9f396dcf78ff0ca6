#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench) and runs them all: the hot paths (Google
# Benchmark, five repetitions, aggregates), then start-up time and memory against a bare
# Qt window of the same kind, a bare X window and a peer under a private Xvfb, then the
# CPU time the real program spends per pointer move in each kind of drag. Figures and
# targets: bench/README.md.
# Usage: scripts/bench.sh [google-benchmark flags...]   (PICKER_STARTUP_RUNS=15 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICKER_BUILD_TESTS=OFF \
  -DPICKER_BUILD_BENCH=ON >/dev/null
cmake --build build-bench --target picker_bench

flags=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@")
echo "== hot paths"
build-bench/bench/core_bench "${flags[@]}"
build-bench/bench/ui_bench "${flags[@]}"
# The loupe reads a real X server's screen.
tests/support/with-x.sh -- build-bench/bench/loupe_bench "${flags[@]}"
echo "== start-up and memory"
python3 bench/startup.py --runs "${PICKER_STARTUP_RUNS:-15}" \
  --probe build-bench/bench/startup_probe --picker build-bench/src/picker/picker
echo "== the desktop action: from the call to the cross-hair"
tests/support/with-x.sh --wm -- /usr/bin/python3 bench/activation_bench.py build-bench/src/picker/picker
echo "== drags: CPU time per pointer move"
python3 bench/drag_bench.py build-bench/src/picker/picker
echo "== the capture of every output for a pick over a frozen screen, per desktop"
cmake --build build-bench --target capture_dump
python3 bench/capture_bench.py build-bench/tests/support/capture_dump
