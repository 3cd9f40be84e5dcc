// The bill file merge of ten bill files of 3,000 entries each (half of them
// with a narrative) into one new file, the whole program run with its screen
// output, beside a plain file copy of the same bytes in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "datafiles/bill_file.h"
#include "frame/console.h"
#include "frame/errors.h"
#include "frame/platform.h"
#include "frame/printer.h"
#include "datafiles/bill_append.h"
#include "merge/bill_merge.h"

namespace zorp {
namespace {

constexpr int kOldFiles = 10;
constexpr int kEntries = 3000;

std::string oldName(int i) { return "OLD" + std::to_string(i); }

// A temporary drive root with drives A and B and DISKDRVE, removed at the end.
class Drives {
 public:
  Drives() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorp-bench-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directory(root_ / "A");
    std::filesystem::create_directory(root_ / "B");
    std::FILE* drive = std::fopen((root_ / "DISKDRVE").c_str(), "wb");
    std::fputs("A\r\n\x1a", drive);
    std::fclose(drive);
    fs = makePosixFileSystem(root_.string(), root_.string());
  }
  ~Drives() { std::filesystem::remove_all(root_); }
  std::filesystem::path file(char drive, const std::string& name) const {
    return root_ / std::string(1, drive) / name;
  }
  std::unique_ptr<FileSystem> fs;

 private:
  std::filesystem::path root_;
};

// Old bill files as data entry leaves them: every other entry has a narrative.
void writeOldFiles(FileSystem& fs) {
  for (int f = 0; f < kOldFiles; ++f) {
    BillFile file(fs, "A:" + oldName(f));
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
}

// RETURN at the opening menu, the new file, the ten old files, RETURN, X.
void runMerge(FileSystem& fs) {
  std::string keys = "\rB:NEW\r";
  for (int f = 0; f < kOldFiles; ++f) keys += "A:" + oldName(f) + "\r";
  keys += "\rX";
  bench::StringKeyboard keyboard(keys);
  Console console(keyboard);
  MemoryPrinter printer;
  bench::AnyLauncher launcher;
  Platform platform{console, fs, printer, launcher, {}};
  try {
    BillMerge(platform).run();
  } catch (const ProgramEnd&) {
  }
}

// Appends the bytes of every old bill file to one file and of every old
// narrative file to another, 64 KiB at a time.
void plainCopy(const Drives& drives) {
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

void removeOutputs(const Drives& drives) {
  for (const char* name : {"NEW.BIL", "NEW.DSC", "COPY.BIL", "COPY.DSC"})
    std::filesystem::remove(drives.file('B', name));
}

double millisecondsOf(void (*work)(const Drives&), const Drives& drives) {
  auto start = std::chrono::steady_clock::now();
  work(drives);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration runs `work` and the plain copy on fresh outputs; the counters
// give both times (the work's under `label`) and their ratio.
void measureBesideCopy(benchmark::State& state, const Drives& drives,
                       void (*work)(const Drives&), const char* label) {
  double worked = 0, copy = 0;
  for (auto _ : state) {
    state.PauseTiming();
    removeOutputs(drives);
    state.ResumeTiming();
    worked += millisecondsOf(work, drives);
    copy += millisecondsOf(plainCopy, drives);
  }
  auto iterations = static_cast<double>(state.iterations());
  state.counters[label] = worked / iterations;
  state.counters["copy_ms"] = copy / iterations;
  state.counters["ratio"] = worked / copy;
}

void BM_MergeBesideCopy(benchmark::State& state) {
  Drives drives;
  writeOldFiles(*drives.fs);
  measureBesideCopy(state, drives, [](const Drives& d) { runMerge(*d.fs); }, "merge_ms");
  if (std::filesystem::file_size(drives.file('B', "NEW.BIL")) !=
      std::filesystem::file_size(drives.file('B', "COPY.BIL")) - (2 * kOldFiles - 1) * 42)
    state.SkipWithError("the merged bill file has the wrong size");
}

// The file work of the same merge alone (the appender without the screen),
// to tell the two costs apart.
void appendOnly(const Drives& drives) {
  BillFile target(*drives.fs, "B:NEW");
  MergeCounters counters;
  BillAppender appender;
  for (int f = 0; f < kOldFiles; ++f) {
    BillFile old(*drives.fs, "A:" + oldName(f));
    appender.append(target, counters, old, [](const BillEntry&) {});
  }
}

void BM_FileWorkBesideCopy(benchmark::State& state) {
  Drives drives;
  writeOldFiles(*drives.fs);
  measureBesideCopy(state, drives, appendOnly, "append_ms");
}

BENCHMARK(BM_MergeBesideCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FileWorkBesideCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace zorp

BENCHMARK_MAIN();
