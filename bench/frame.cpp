// The frame's per-value work: number texts, the binary reals, and a print file
// written and read back item by item through the POSIX file system.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "frame/files.h"
#include "frame/numbers.h"

namespace zorp {
namespace {

void NumberTextDouble(benchmark::State& state) {
  double value = 1234.56;
  for (auto _ : state) {
    benchmark::DoNotOptimize(numberText(value, Precision::kDouble));
    value += 0.01;
  }
}
BENCHMARK(NumberTextDouble);

void TextToNumber(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(textToNumber(" -12345.678D-2"));
}
BENCHMARK(TextToNumber);

void Real8RoundTrip(benchmark::State& state) {
  std::uint8_t bytes[8];
  double value = 0.1;
  for (auto _ : state) {
    encodeReal8(value, bytes);
    benchmark::DoNotOptimize(value = decodeReal8(bytes) + 1.0);
  }
}
BENCHMARK(Real8RoundTrip);

// A list of 1000 lines of two items, rewritten safely and read back.
void PrintFileRewriteAndRead(benchmark::State& state) {
  std::string root = (std::filesystem::temp_directory_path() / "zorp-bench-XXXXXX").string();
  if (::mkdtemp(root.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::filesystem::create_directory(root + "/B");
  auto fs = makePosixFileSystem(root, root);
  for (auto _ : state) {
    rewriteTextFile(*fs, "B:BENCH.LST", [](TextWriter& w) {
      for (long i = 0; i < 1000; ++i) {
        w.print("ITEM", Sep::kZone);
        w.print(i);
      }
    });
    TextReader reader(*fs, "B:BENCH.LST");
    while (!reader.atEnd()) benchmark::DoNotOptimize(reader.readItem());
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(PrintFileRewriteAndRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorp

BENCHMARK_MAIN();
