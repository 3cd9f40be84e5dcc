// The name sort and rewrite of a 500-name file, in random and in reverse
// order, beside a plain record-by-record copy of the same file through the
// same file layer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "datafiles/name_file.h"
#include "datafiles/name_rewrite.h"
#include "datafiles/name_sort.h"
#include "frame/files.h"

namespace zorp {
namespace {

constexpr int kNames = 500;
constexpr const char* kPath = "B:ACME.KEY";

// A temporary drive root with drive B, removed at the end.
class Drives {
 public:
  Drives() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorp-bench-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directory(root_ / "B");
    fs = makePosixFileSystem(root_.string(), root_.string());
  }
  ~Drives() { std::filesystem::remove_all(root_); }
  std::unique_ptr<FileSystem> fs;

 private:
  std::filesystem::path root_;
};

std::vector<int> orderOf(bool reverse) {
  std::vector<int> order(kNames);
  for (int i = 0; i < kNames; ++i) order[i] = reverse ? kNames - i : i + 1;
  if (!reverse) std::shuffle(order.begin(), order.end(), std::mt19937(1984));
  return order;
}

void writeNames(FileSystem& fs, const std::vector<int>& order) {
  NameFile names(fs, kPath);
  names.create();
  for (int i = 0; i < kNames; ++i) {
    NameRecord record;
    record.billingName = billingKey("CLIENT " + std::to_string(order[i]));
    record.addressRecord = i + 2;
    record.ageingRecord = i + 3;
    names.write(i + 2, record);
  }
  names.writeHeader(NameHeader{kNames + 1, kNames + 1, 'U', false});
}

void sortAndRewrite(benchmark::State& state, bool reverse) {
  Drives drives;
  const std::vector<int> order = orderOf(reverse);
  for (auto _ : state) {
    state.PauseTiming();
    writeNames(*drives.fs, order);
    state.ResumeTiming();
    NameFile names(*drives.fs, kPath);
    NameIndex index;
    index.load(names);
    sortNameEntries(index.entries(), kSortProgramSort.boundaryCapacity);
    rewriteNameFile(*drives.fs, names, index.entries());
  }
}

void BM_SortAndRewriteRandom(benchmark::State& state) { sortAndRewrite(state, false); }
void BM_SortAndRewriteReverse(benchmark::State& state) { sortAndRewrite(state, true); }

// The sort alone, in memory.
void BM_SortOnlyRandom(benchmark::State& state) {
  std::vector<NameEntry> entries;
  for (int n : orderOf(false)) entries.push_back({billingKey("CLIENT " + std::to_string(n)), n});
  for (auto _ : state) {
    std::vector<NameEntry> copy = entries;
    sortNameEntries(copy, kSortProgramSort.boundaryCapacity);
    benchmark::DoNotOptimize(copy.data());
  }
}

// Reads every record of the same file and writes it to a new file.
void BM_CopyNameFile(benchmark::State& state) {
  Drives drives;
  writeNames(*drives.fs, orderOf(false));
  for (auto _ : state) {
    removeIfExists(*drives.fs, "B:COPY.KEY");
    NameFile names(*drives.fs, kPath);
    RandomFile copy(*drives.fs, "B:COPY.KEY", kNameRecordLength);
    for (int r = 1; r <= kNames + 1; ++r) copy.write(r, names.readRaw(r));
    copy.sync();
    copy.close();
  }
}

BENCHMARK(BM_SortAndRewriteRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAndRewriteReverse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortOnlyRandom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyNameFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorp

BENCHMARK_MAIN();
