// Hot paths that run without a display: the colour conversions, the picker state's update
// routines over in-memory fields, and the two images of the field and the bar.
//
// Every benchmark reports `allocs` (heap allocations per iteration, counted by the
// replaced operator new below). The conversions must not allocate on their success
// path: their benchmarks fail if they do.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "checks.h"
#include "colour/colourforms.h"
#include "colour/contrast.h"
#include "colour/cssforms.h"
#include "colour/icolor.h"
#include "picker/core/huesat.h"
#include "picker/core/pickerstate.h"

namespace {

std::atomic<std::uint64_t> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

// Counts the allocations made while a benchmark's loop runs.
class AllocationCount {
 public:
  AllocationCount() : start_(g_allocations.load(std::memory_order_relaxed)) {}
  std::uint64_t Since() const { return g_allocations.load(std::memory_order_relaxed) - start_; }

  void Report(benchmark::State& state, bool mustBeZero) const {
    const std::uint64_t n = Since();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations);
    if (mustBeZero && n != 0)
      picker::bench::FailCheck(state, "heap allocation on the success path");
  }

 private:
  std::uint64_t start_;
};

// Inputs that walk through every sector of the hue circle and both grey and bright colours.
struct HsvInput {
  double h, s, v;
};
constexpr std::array<HsvInput, 8> kHsvInputs{{{0, 1, 1},
                                              {59.5, 0.5, 0.99},
                                              {120, 1, 0.5},
                                              {200.25, 0.25, 0.75},
                                              {240, 0.99, 1},
                                              {300.5, 0.01, 0.25},
                                              {359.9, 1, 1},
                                              {17, 0, 0.6}}};

void HsvToRgbBench(benchmark::State& state) {
  std::size_t i = 0;
  AllocationCount allocs;
  for (auto _ : state) {
    const HsvInput& in = kHsvInputs[i++ & 7];
    std::uint8_t r, g, b;
    picker::HsvToRgb(in.h, in.s, in.v, r, g, b);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(g);
    benchmark::DoNotOptimize(b);
  }
  allocs.Report(state, true);
}
BENCHMARK(HsvToRgbBench)->Name("HsvToRgb");

void RgbToHsvBench(benchmark::State& state) {
  std::uint32_t rgb = 0x123456;
  AllocationCount allocs;
  for (auto _ : state) {
    rgb = rgb * 1664525u + 1013904223u;  // a cheap walk over all colours
    double h, s, v;
    picker::RgbToHsv(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                     static_cast<std::uint8_t>(rgb), h, s, v);
    benchmark::DoNotOptimize(h);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(v);
  }
  allocs.Report(state, true);
}
BENCHMARK(RgbToHsvBench)->Name("RgbToHsv");

// The update routines: each iteration switches between two inputs, so every iteration
// rewrites the other holders as a keystroke or a drag would.
void UpdateFromMarkersBench(benchmark::State& state) {
  picker::PickerState st;
  int i = 0;
  AllocationCount allocs;
  for (auto _ : state) {
    const bool odd = (++i & 1) != 0;
    st.UpdateFromMarkers(odd ? 60 : 137, odd ? 20 : 63, odd ? 5 : 41);
  }
  allocs.Report(state, false);
}
BENCHMARK(UpdateFromMarkersBench)->Name("UpdateFromMarkers");

void UpdateFromHsvEditsBench(benchmark::State& state) {
  picker::PickerState st;
  const std::string h[2] = {"120", "275"};
  st.Edit(picker::Field::S, "80");
  st.Edit(picker::Field::V, "95");
  int i = 0;
  AllocationCount allocs;
  for (auto _ : state) benchmark::DoNotOptimize(st.Edit(picker::Field::H, h[++i & 1]));
  allocs.Report(state, false);
}
BENCHMARK(UpdateFromHsvEditsBench)->Name("UpdateFromHsvEdits");

void UpdateFromRgbEditsBench(benchmark::State& state) {
  picker::PickerState st;
  const std::string r[2] = {"12", "250"};
  st.Edit(picker::Field::G, "200");
  st.Edit(picker::Field::B, "99");
  int i = 0;
  AllocationCount allocs;
  for (auto _ : state) benchmark::DoNotOptimize(st.Edit(picker::Field::R, r[++i & 1]));
  allocs.Report(state, false);
}
BENCHMARK(UpdateFromRgbEditsBench)->Name("UpdateFromRgbEdits");

void UpdateFromWordEditBench(benchmark::State& state) {
  picker::PickerState st;
  const std::string word[2] = {"65280", "12632256"};
  int i = 0;
  AllocationCount allocs;
  for (auto _ : state) benchmark::DoNotOptimize(st.Edit(picker::Field::Word, word[++i & 1]));
  allocs.Report(state, false);
}
BENCHMARK(UpdateFromWordEditBench)->Name("UpdateFromWordEdit");

void UpdateFromColorBench(benchmark::State& state) {
  picker::PickerState st;
  const picker::TColor colors[2] = {0x00336699, 0x00FFCC00};
  int i = 0;
  AllocationCount allocs;
  for (auto _ : state) benchmark::DoNotOptimize(st.UpdateFromColor(colors[++i & 1]));
  allocs.Report(state, false);
}
BENCHMARK(UpdateFromColorBench)->Name("UpdateFromColor");

// Every form of the longer copy menu for one colour (the six and the seven after them),
// over a walk through all colours; and the OKLCH form alone, the costliest (its search
// for the shortest text). Texts longer than the short-string buffer allocate.
void AllCopyFormsBench(benchmark::State& state) {
  std::uint32_t rgb = 0x123456;
  std::size_t characters = 0;
  AllocationCount allocs;
  for (auto _ : state) {
    rgb = rgb * 1664525u + 1013904223u;
    const picker::TColor colour = static_cast<picker::TColor>(rgb & 0xFFFFFF);
    for (const auto& forms : {picker::CopyForms(), picker::MoreForms()}) {
      for (const picker::ColourForm& form : forms) characters += form.text(colour).size();
    }
  }
  benchmark::DoNotOptimize(characters);
  allocs.Report(state, false);
}
BENCHMARK(AllCopyFormsBench)->Name("AllCopyForms")->Unit(benchmark::kMicrosecond);

void CssOklchTextBench(benchmark::State& state) {
  std::uint32_t rgb = 0x123456;
  AllocationCount allocs;
  for (auto _ : state) {
    rgb = rgb * 1664525u + 1013904223u;
    benchmark::DoNotOptimize(picker::CssOklchText(static_cast<picker::TColor>(rgb & 0xFFFFFF)));
  }
  allocs.Report(state, false);
}
BENCHMARK(CssOklchTextBench)->Name("CssOklchText")->Unit(benchmark::kMicrosecond);

void CssHslTextBench(benchmark::State& state) {
  std::uint32_t rgb = 0x123456;
  AllocationCount allocs;
  for (auto _ : state) {
    rgb = rgb * 1664525u + 1013904223u;
    benchmark::DoNotOptimize(picker::CssHslText(static_cast<picker::TColor>(rgb & 0xFFFFFF)));
  }
  allocs.Report(state, false);
}
BENCHMARK(CssHslTextBench)->Name("CssHslText")->Unit(benchmark::kMicrosecond);

// One contrast as the loupe shows it: the WCAG ratio and APCA's Lc of a pair (no text).
// Target: at most 1 µs, no allocation.
void ContrastBench(benchmark::State& state) {
  std::uint32_t text = 0x123456, background = 0xFEDCBA;
  AllocationCount allocs;
  for (auto _ : state) {
    text = text * 1664525u + 1013904223u;
    background = background * 22695477u + 1u;
    benchmark::DoNotOptimize(
        picker::ContrastOf(static_cast<picker::TColor>(text & 0xFFFFFF),
                           static_cast<picker::TColor>(background & 0xFFFFFF)));
  }
  allocs.Report(state, true);
}
BENCHMARK(ContrastBench)->Name("Contrast");

void FillHueSatImageBench(benchmark::State& state) {
  picker::Bgr24Image image(picker::kFieldWidth, picker::kFieldHeight);
  AllocationCount allocs;
  for (auto _ : state) {
    picker::FillHueSatImage(image);
    benchmark::ClobberMemory();
  }
  allocs.Report(state, false);
}
BENCHMARK(FillHueSatImageBench)->Name("FillHueSatImage")->Unit(benchmark::kMicrosecond);

void FillValueStripBench(benchmark::State& state) {
  picker::Bgr24Image image(picker::kFieldWidth, picker::kFieldHeight);
  int i = 0;
  AllocationCount allocs;
  for (auto _ : state) {
    ++i;
    picker::FillValueStrip(image, i % picker::kFieldWidth, (i * 7) % picker::kFieldHeight);
    benchmark::ClobberMemory();
  }
  allocs.Report(state, false);
}
BENCHMARK(FillValueStripBench)->Name("FillValueStrip")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return picker::bench::RunBenchmarks(argc, argv);
}
