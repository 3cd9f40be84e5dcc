// The start of every program (answering --version, which ends it before any
// file or the terminal is opened) beside the bare start of a trivial C++
// program that links the standard C++ library; and ZORPSORT as the suite
// builds it beside a twin linking the standard C++ library shared.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_support.h"

namespace zorp {
namespace {

const char* const kPrograms[] = {"ZORP",    "ZORPIN",   "ZORPADR",  "ZORPCODE", "ZORPSUB",
                                 "ZORPAGE", "ZORPMRG", "ZORPSORT", "ZORPRPTP"};

// Each iteration starts `program` and then `baseline`, each timed alone.
void startBeside(benchmark::State& state, const std::string& program, const std::string& baseline,
                 const char* label) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  double started = 0, base = 0;
  for (auto _ : state) {
    started += bench::runProcess(program, {"--version"}, folder);
    base += bench::runProcess(baseline, {}, folder);
  }
  auto iterations = static_cast<double>(state.iterations());
  state.counters[label] = started / iterations;
  state.counters["baseline_ms"] = base / iterations;
  state.counters["ratio"] = started / base;
}

void BM_ProgramStartBesideTrivialStart(benchmark::State& state) {
  const std::string program = std::string(ZORP_BIN_DIR "/") + kPrograms[state.range(0)];
  state.SetLabel(kPrograms[state.range(0)]);
  if (!std::filesystem::exists(program)) {
    state.SkipWithError("not built");
    return;
  }
  startBeside(state, program, ZORP_BENCH_TRIVIAL, "start_ms");
}

// The baseline here is the twin: a ratio below 1 says the static form starts sooner.
void BM_StaticStartBesideSharedStart(benchmark::State& state) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  double staticStart = 0, sharedStart = 0;
  for (auto _ : state) {
    staticStart += bench::runProcess(ZORP_BIN_DIR "/ZORPSORT", {"--version"}, folder);
    sharedStart += bench::runProcess(ZORP_BENCH_SORT_SHARED, {"--version"}, folder);
  }
  auto iterations = static_cast<double>(state.iterations());
  state.counters["static_ms"] = staticStart / iterations;
  state.counters["shared_ms"] = sharedStart / iterations;
  state.counters["ratio"] = staticStart / sharedStart;
}

BENCHMARK(BM_ProgramStartBesideTrivialStart)
    ->DenseRange(0, static_cast<int>(std::size(kPrograms)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
BENCHMARK(BM_StaticStartBesideSharedStart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace zorp

BENCHMARK_MAIN();
