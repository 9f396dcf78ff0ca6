#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/) with clang and runs each for a bounded time,
# starting from its corpus in fuzz/corpus/<target>/. Fails if any target crashes.
#
# Usage: scripts/fuzz.sh [seconds-per-target]      (default 10)
# Environment: PICKER_FUZZ_BUILD_DIR  build folder (default <repo>/build-fuzz)
#              PICKER_FUZZ_ONLY       run only the targets named here (blank-separated)
# The corpus is copied to a temporary folder for the run, so the repository's inputs stay
# as they are; inputs that crash a target are kept in <build>/fuzz-artifacts/.
set -euo pipefail

seconds=${1:-10}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [seconds-per-target]" >&2
  exit 2
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${PICKER_FUZZ_BUILD_DIR:-$root/build-fuzz}
artifacts=$build/fuzz-artifacts

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DPICKER_FUZZ=ON \
  -DPICKER_BUILD_TESTS=OFF -DPICKER_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_targets

mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -type f -executable -name '*_fuzz' | sort)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets were built in $build/fuzz" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/picker-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"

failed=()
for exe in "${targets[@]}"; do
  name=$(basename "$exe")
  if [ -n "${PICKER_FUZZ_ONLY:-}" ] && [[ " $PICKER_FUZZ_ONLY " != *" $name "* ]]; then
    continue
  fi
  corpus=$work/$name
  mkdir -p "$corpus"
  if [ -d "$root/fuzz/corpus/$name" ]; then
    cp -R "$root/fuzz/corpus/$name/." "$corpus/"
  fi
  echo "== $name: ${seconds}s from $(find "$corpus" -type f | wc -l) inputs"
  start=$SECONDS
  # -timeout: one input running longer than this counts as a hang (a failure).
  if TMPDIR=$work "$exe" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts/$name-" -print_final_stats=1 "$corpus" \
      >"$work/$name.log" 2>&1; then
    echo "   ok in $((SECONDS - start))s: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' \
      "$work/$name.log" | grep -o '[0-9]*$') runs, corpus $(find "$corpus" -type f | wc -l) inputs"
  else
    echo "   FAILED after $((SECONDS - start))s; log:" >&2
    tail -n 40 "$work/$name.log" >&2
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets that failed: ${failed[*]} (inputs in $artifacts)" >&2
  exit 1
fi
echo "all fuzz targets ran without a crash"
