#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless: the normal
# build, then the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer,
# then each fuzz target for a short bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

jobs=$(nproc)
# run_suite DIR "CTEST ARGS" CMAKE ARGS...
run_suite() {
  local dir=$1 ctest_args=$2; shift 2
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # shellcheck disable=SC2086
  (cd "$dir" && ctest --output-on-failure -j "$jobs" $ctest_args)
}

echo "== tests"
run_suite build-test "" -DPICKER_BUILD_BENCH=OFF

echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer"
# Any report ends the process that made it with an abort, which fails its test: the
# end-to-end driver also searches the program's standard error for reports. Leak
# detection is on for the logic tests only (their ctest environment turns it on).
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1
# The environment variants (locales, palettes, scales other than 1, window managers,
# Wayland) and the screen reader's run (what Orca says of the accessibility layer that
# e2e_atspi already drives) exercise the same code paths as the default run: the sanitizer
# run leaves them out to save time, as does the check of every colour's copy texts (label
# exhaustive: about a minute here, far longer under the sanitizers; the forms' unit tables
# run there).
run_suite build-asan "-LE matrix|wayland|screenreader|exhaustive" -DPICKER_BUILD_BENCH=OFF -DPICKER_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
unset ASAN_OPTIONS UBSAN_OPTIONS

if [ -x scripts/fuzz.sh ] || [ -f scripts/fuzz.sh ]; then
  echo "== fuzzing (short)"
  bash scripts/fuzz.sh "${PICKER_FUZZ_SECONDS:-5}"
fi
