// The whole preparation of the demo practice DEMO (scripts/demo/prepare: every
// key script fed to its program without a terminal, with the checks of the
// screens, into a new folder moved into place) beside the same number of bare
// program starts: each step's program answering --version, in step order.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace zorp {
namespace {

const std::string kDemo = ZORP_SOURCE_DIR "/scripts/demo";

// The program of each key script, in the order the preparation runs them.
std::vector<std::string> stepPrograms() {
  std::vector<std::filesystem::path> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(kDemo)) {
    std::string name = entry.path().filename().string();
    if (name.size() > 5 && name.ends_with(".keys") && name[0] >= '0' && name[0] <= '9')
      scripts.push_back(entry.path());
  }
  std::sort(scripts.begin(), scripts.end());
  std::vector<std::string> programs;
  for (const auto& script : scripts) {
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("#program: ")) {
        programs.push_back(line.substr(10));
        break;
      }
    }
  }
  return programs;
}

void BM_DemoPreparationBesideBareStarts(benchmark::State& state) {
  const std::vector<std::string> programs = stepPrograms();
  bench::TempDrives folder("");
  const std::string practice = folder.file("practice").string();
  double prepared = 0, started = 0;
  for (auto _ : state) {
    prepared += bench::runProcess(kDemo + "/prepare", {practice, ZORP_BIN_DIR}, folder.root().string());
    for (const std::string& program : programs)
      started += bench::runProcess(ZORP_BIN_DIR "/" + program, {"--version"}, folder.root().string());
    state.PauseTiming();
    std::filesystem::remove_all(practice);
    state.ResumeTiming();
  }
  auto iterations = static_cast<double>(state.iterations());
  state.counters["steps"] = static_cast<double>(programs.size());
  state.counters["demo_ms"] = prepared / iterations;
  state.counters["bare_starts_ms"] = started / iterations;
  state.counters["ratio"] = prepared / started;
}

}  // namespace
}  // namespace zorp

BENCHMARK(zorp::BM_DemoPreparationBesideBareStarts)->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
