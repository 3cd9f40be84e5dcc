// The name sort of a 500-name file: ZORPSORT as a process of its own, from its
// start to the end of the program it hands over to (the trivial program linked
// as the suite's programs are, standing in for ZORPAGE),
// beside the bare start of a trivial C++ program that links the standard C++
// library, with the data drive in the system's temporary folder and in memory
// (/dev/shm, where a flush to disk costs nothing); in-process, the sort and
// rewrite in random and reverse order, the sort alone, and a record-by-record
// copy of the same file.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "datafiles/name_file.h"
#include "datafiles/name_rewrite.h"
#include "datafiles/name_sort.h"
#include "frame/drive.h"
#include "frame/files.h"

namespace zorp {
namespace {

using bench::TempDrives;

constexpr int kNames = 500;
constexpr const char* kPath = "B:ACME.KEY";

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

// A folder holding a copy of ZORPSORT and, as the program it hands back to
// (ZORPAGE, hand-off code 4), the trivial program linked as the suite's
// programs are, so that the hand-off costs what it costs in the suite;
// removed at the end.
class SortPrograms {
 public:
  explicit SortPrograms(const TempDrives& drives) : folder_(drives.root() / "programs") {
    std::filesystem::create_directory(folder_);
    std::filesystem::copy_file(ZORP_BIN_DIR "/ZORPSORT", folder_ / "ZORPSORT");
    std::filesystem::copy_file(ZORP_BENCH_TRIVIAL_AS_PROGRAM, folder_ / "ZORPAGE");
  }
  std::string sort() const { return (folder_ / "ZORPSORT").string(); }

 private:
  std::filesystem::path folder_;
};

// Each iteration writes the unsorted file and the hand-off, then runs the
// sort program and the trivial program, each timed alone.
void BM_SortProgramBesideTrivialStart(benchmark::State& state) {
  const bool inMemory = state.range(0) == 1;
  if (inMemory && !std::filesystem::is_directory("/dev/shm")) {
    state.SkipWithError("no /dev/shm");
    return;
  }
  TempDrives drives("B", inMemory ? "/dev/shm" : "");
  SortPrograms programs(drives);
  std::ofstream(drives.file("DISKDRVE"), std::ios::binary) << "B\r\n\x1a";
  const std::vector<int> order = orderOf(false);
  bench::BesideBaseline times;
  for (auto _ : state) {
    state.PauseTiming();
    writeNames(*drives.fs, order);
    writeHandOff(*drives.fs, HandOff{"ACME", 4});
    state.ResumeTiming();
    double sorted = bench::runProcess(programs.sort(), {}, drives.root().string());
    times.add(sorted, bench::runProcess(ZORP_BENCH_TRIVIAL, {}, drives.root().string()));
  }
  NameFile names(*drives.fs, kPath);
  if (names.readHeader().orderFlag != 'S' || drives.fs->exists(kHandOffFile))
    state.SkipWithError("the name file was not sorted and handed back");
  times.report(state, "sort_ms", "trivial_ms");
}

void sortAndRewrite(benchmark::State& state, bool reverse) {
  TempDrives drives("B");
  const std::vector<int> order = orderOf(reverse);
  for (auto _ : state) {
    state.PauseTiming();
    writeNames(*drives.fs, order);
    state.ResumeTiming();
    NameFile names(*drives.fs, kPath);
    NameRecords records = names.readAll();
    NameIndex index;
    index.load(records);
    sortNameEntries(index.entries(), kSortProgramSort.boundaryCapacity);
    rewriteNameFile(*drives.fs, names, records, index.entries());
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

// Reads every record of the same file and writes it to a new file, one record at a time.
void BM_CopyNameFile(benchmark::State& state) {
  TempDrives drives("B");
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

BENCHMARK(BM_SortProgramBesideTrivialStart)->ArgName("in_memory")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SortAndRewriteRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAndRewriteReverse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortOnlyRandom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyNameFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorp

BENCHMARK_MAIN();
