// The bill file merge of ten bill files of 3,000 entries each (half of them
// with a narrative) into one new file, with its progress display written as
// the plain-text output into a file, as a script runs it. ZORPMRG as a process
// of its own beside a copy of the same bytes by a process of its own; the same
// merge in-process beside an in-process copy; and the file work alone.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "datafiles/bill_append.h"
#include "datafiles/bill_file.h"
#include "frame/console.h"
#include "frame/errors.h"
#include "frame/plain_output.h"
#include "frame/platform.h"
#include "frame/printer.h"
#include "merge/bill_merge.h"

namespace zorp {
namespace {

using bench::TempDrives;

constexpr int kOldFiles = 10;
constexpr int kEntries = 3000;

std::string oldName(int i) { return "OLD" + std::to_string(i); }

// Old bill files as data entry leaves them: every other entry has a narrative.
// Drive A is the data drive; the keys of the merge are in KEYS.TXT.
void prepare(const TempDrives& drives) {
  std::ofstream(drives.file("DISKDRVE"), std::ios::binary) << "A\r\n\x1a";
  for (int f = 0; f < kOldFiles; ++f) {
    BillFile file(*drives.fs, "A:" + oldName(f));
    for (int i = 0; i < kEntries; ++i) {
      BillEntry entry;
      entry.setDate("83-08-15");
      entry.setName("CLIENT " + std::to_string(i % 500));
      entry.setQuantity(1.5 + i);
      entry.setCode(1 + i % 65);
      entry.setDollars(60.25 * i);
      if (i % 2 == 0) {
        file.saveEntry(entry, std::string_view("NARRATIVE LINE OF ENTRY " + std::to_string(i)));
      } else {
        file.saveEntry(entry, std::nullopt);
      }
    }
    file.writeHeader();
  }
  // RETURN at the opening menu, the new file, the ten old files, RETURN, X.
  std::string keys = "\rB:NEW\r";
  for (int f = 0; f < kOldFiles; ++f) keys += "A:" + oldName(f) + "\r";
  keys += "\rX";
  std::ofstream(drives.file("KEYS.TXT"), std::ios::binary) << keys;
}

std::string readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The whole program in this process, its screen as the plain-text output into SCREEN.TXT.
void mergeInProcess(const TempDrives& drives) {
  int fd = ::open(drives.file("SCREEN.TXT").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  {
    auto plain = makePlainMirror(fd);
    bench::StringKeyboard keyboard(readWhole(drives.file("KEYS.TXT")));
    Console console(keyboard, plain.get());
    MemoryPrinter printer;
    bench::AnyLauncher launcher;
    Platform platform{console, *drives.fs, printer, launcher, {}};
    try {
      BillMerge(platform).run();
    } catch (const ProgramEnd&) {
    }
    plain->close(console.screen(), false);
  }
  ::close(fd);
}

// The built program, as a script runs it: keys from a file, screen into a file.
void mergeProcess(const TempDrives& drives) {
  bench::runProcess(ZORP_BIN_DIR "/ZORPMRG", {}, drives.root().string(),
                    drives.file("KEYS.TXT").string(), drives.file("SCREEN.TXT").string());
}

// The bytes of every old bill file into one file and of every old narrative
// file into another, 64 KiB at a time, by a process of its own.
void copyProcess(const TempDrives& drives) {
  std::vector<std::string> args;
  for (const char* suffix : {".BIL", ".DSC"}) {
    if (!args.empty()) args.push_back("+");
    args.push_back(drives.file('B', std::string("COPY") + suffix).string());
    for (int f = 0; f < kOldFiles; ++f) args.push_back(drives.file('A', oldName(f) + suffix).string());
  }
  bench::runProcess(ZORP_BENCH_COPY, args, drives.root().string());
}

// The same copy in this process.
void copyInProcess(const TempDrives& drives) {
  std::vector<char> buffer(64 * 1024);
  for (const char* suffix : {".BIL", ".DSC"}) {
    std::FILE* out = std::fopen(drives.file('B', std::string("COPY") + suffix).c_str(), "wb");
    for (int f = 0; f < kOldFiles; ++f) {
      std::FILE* in = std::fopen(drives.file('A', oldName(f) + suffix).c_str(), "rb");
      std::size_t n;
      while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) std::fwrite(buffer.data(), 1, n, out);
      std::fclose(in);
    }
    std::fclose(out);
  }
}

// The file work of the same merge alone (the appender without the screen),
// to tell the two costs apart.
void appendOnly(const TempDrives& drives) {
  BillFile target(*drives.fs, "B:NEW");
  MergeCounters counters;
  BillAppender appender;
  for (int f = 0; f < kOldFiles; ++f) {
    BillFile old(*drives.fs, "A:" + oldName(f));
    appender.append(target, counters, old, [](const BillEntry&) {});
  }
}

// Every run writes new files, the screen output as the copies.
void removeOutputs(const TempDrives& drives) {
  for (const char* name : {"NEW.BIL", "NEW.DSC", "COPY.BIL", "COPY.DSC"})
    std::filesystem::remove(drives.file('B', name));
  std::filesystem::remove(drives.file("SCREEN.TXT"));
}

double millisecondsOf(void (*work)(const TempDrives&), const TempDrives& drives) {
  auto start = std::chrono::steady_clock::now();
  work(drives);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration runs `work` and `copy` on fresh outputs; the counters give
// both times (the work's under `label`) and their ratio.
void measureBesideCopy(benchmark::State& state, const TempDrives& drives,
                       void (*work)(const TempDrives&), void (*copy)(const TempDrives&),
                       const char* label) {
  bench::BesideBaseline times;
  for (auto _ : state) {
    state.PauseTiming();
    removeOutputs(drives);
    state.ResumeTiming();
    double worked = millisecondsOf(work, drives);
    times.add(worked, millisecondsOf(copy, drives));
  }
  times.report(state, label, "copy_ms");
}

// The merged files hold every entry and every narrative line, and the screen
// output the progress line of each entry.
void checkMerged(benchmark::State& state, const TempDrives& drives) {
  const auto entryBytes = std::filesystem::file_size(drives.file('B', "COPY.BIL")) - (2 * kOldFiles - 1) * 42;
  if (std::filesystem::file_size(drives.file('B', "NEW.BIL")) != entryBytes)
    state.SkipWithError("the merged bill file has the wrong size");
  std::ifstream screen(drives.file("SCREEN.TXT"));
  int marks = 0;
  for (std::string line; std::getline(screen, line);) marks += line == "_";
  if (marks != kOldFiles * kEntries) state.SkipWithError("the screen output lacks progress lines");
}

void BM_MergeProgramBesideCopyProgram(benchmark::State& state) {
  TempDrives drives("AB");
  prepare(drives);
  measureBesideCopy(state, drives, mergeProcess, copyProcess, "merge_ms");
  checkMerged(state, drives);
}

void BM_MergeBesideCopy(benchmark::State& state) {
  TempDrives drives("AB");
  prepare(drives);
  measureBesideCopy(state, drives, mergeInProcess, copyInProcess, "merge_ms");
  checkMerged(state, drives);
}

void BM_FileWorkBesideCopy(benchmark::State& state) {
  TempDrives drives("AB");
  prepare(drives);
  measureBesideCopy(state, drives, appendOnly, copyInProcess, "append_ms");
}

BENCHMARK(BM_MergeProgramBesideCopyProgram)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MergeBesideCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FileWorkBesideCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace zorp

BENCHMARK_MAIN();
