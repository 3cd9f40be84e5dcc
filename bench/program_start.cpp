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
  bench::BesideBaseline times;
  for (auto _ : state) {
    double started = bench::runProcess(program, {"--version"}, folder);
    times.add(started, bench::runProcess(baseline, {}, folder));
  }
  times.report(state, label, "baseline_ms");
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
  bench::BesideBaseline times;
  for (auto _ : state) {
    double staticStart = bench::runProcess(ZORP_BIN_DIR "/ZORPSORT", {"--version"}, folder);
    times.add(staticStart, bench::runProcess(ZORP_BENCH_SORT_SHARED, {"--version"}, folder));
  }
  times.report(state, "static_ms", "shared_ms");
}

BENCHMARK(BM_ProgramStartBesideTrivialStart)
    ->DenseRange(0, static_cast<int>(std::size(kPrograms)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
BENCHMARK(BM_StaticStartBesideSharedStart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace zorp

BENCHMARK_MAIN();
