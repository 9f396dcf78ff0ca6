// The benchmarks' own checks (no allocation where none may happen, every move repainted):
// a failed check stops its benchmark and makes the whole run end with status 1, so that
// a script or CI running the benchmarks sees it. Google Benchmark itself exits 0 after
// an error.
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>

namespace picker::bench {

inline std::atomic<int> failedChecks{0};

inline void FailCheck(benchmark::State& state, const char* what) {
  failedChecks.fetch_add(1, std::memory_order_relaxed);
  state.SkipWithError(what);
}

// Runs the benchmarks named on the command line; the process's exit status.
inline int RunBenchmarks(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (const int failed = failedChecks.load(); failed > 0) {
    std::fprintf(stderr, "%d benchmark check(s) failed\n", failed);
    return 1;
  }
  return 0;
}

}  // namespace picker::bench
