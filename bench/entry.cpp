// Data entry of 3,000 entries for 100 clients (30 each, every other one with a
// narrative) from a key script without a terminal, the whole program run with
// its screen, beside the merge of the bill file it made, in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_support.h"
#include "datafiles/address_file.h"
#include "datafiles/ageing_file.h"
#include "datafiles/bill_file.h"
#include "datafiles/code_table.h"
#include "datafiles/name_file.h"
#include "entry/entry_program.h"
#include "frame/platform.h"
#include "frame/printer.h"
#include "merge/bill_merge.h"

namespace zorp {
namespace {

using Drives = bench::TempDrives;

constexpr int kClients = 100;
constexpr int kEntriesEach = 30;

std::string clientName(int i) { return "CLIENT " + std::to_string(100 + i); }

// The practice ACME on drive B: codes LTR and PY/, 100 clients in order with
// addresses, a set-up ageing file.
void writePractice(FileSystem& fs) {
  CodeTable table;
  table[0] = CodeEntry{"LTR", "40", "LETTERS", " 1", "6P", " 1"};
  table[1] = CodeEntry{"PY/", "1", "PAYMENTS", " 1", "1B", " 2"};
  makeAvailableFrom(table, 3);
  saveCodeTable(fs, "B", "ACME", '0', table);
  AddressFile addresses(fs, "B:ACME.ADD");
  addresses.create();
  NameFile names(fs, "B:ACME.KEY");
  names.create();
  for (int i = 0; i < kClients; ++i) {
    NameRecord record;
    record.billingName = billingKey(clientName(i));
    record.addressRecord = addresses.allocate(1);
    record.ageingRecord = i + 3;
    names.write(i + 2, record);
  }
  NameHeader header = names.readHeader();
  header.namesInUse = header.lastRecord = kClients + 1;
  header.orderFlag = 'S';
  names.writeHeader(header);
  AgeingFile(fs, "B", "ACME").writeHeader(AgeingHeader{kClients + 2, kClients, 1});
}

std::string entryKeys() {
  std::string keys = "\rACME\rNNB" "JAN84\r8-1-83\r8-31-83\r";
  for (int i = 0; i < kClients; ++i) {
    keys += clientName(i) + "\r";
    for (int e = 0; e < kEntriesEach; ++e) {
      if (e % 2 == 0) keys += "NNARRATIVE OF ENTRY " + std::to_string(e) + "\r";
      keys += std::to_string(e + 1) + ".5LTR\r";
    }
    keys += "\r";
  }
  return keys + "///\rX";
}

template <class Program>
void runProgram(FileSystem& fs, const std::string& keys) {
  bench::StringKeyboard keyboard(keys);
  Console console(keyboard);
  MemoryPrinter printer;
  bench::AnyLauncher launcher;
  Platform platform{console, fs, printer, launcher, {}};
  try {
    Program(platform).run();
  } catch (const ProgramEnd&) {
  } catch (const InputEnded&) {
  }
}

void removeBills(const Drives& drives) {
  for (const char* name : {"JAN84.BIL", "JAN84.DSC", "MERGED.BIL", "MERGED.DSC", "FILEDATE"})
    std::filesystem::remove(drives.file('B', name));
}

template <class Work>
double millisecondsOf(Work work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_EntryBesideMerge(benchmark::State& state) {
  Drives drives("AB");
  std::ofstream(drives.file("DISKDRVE"), std::ios::binary) << "B\r\n\x1a";
  writePractice(*drives.fs);
  const std::string keys = entryKeys();
  double entered = 0, merged = 0;
  for (auto _ : state) {
    state.PauseTiming();
    removeBills(drives);
    state.ResumeTiming();
    entered += millisecondsOf([&] { runProgram<EntryProgram>(*drives.fs, keys); });
    merged += millisecondsOf([&] { runProgram<BillMerge>(*drives.fs, "\rB:MERGED\rB:JAN84\r\rX"); });
  }
  BillFile bill(*drives.fs, "B:JAN84");
  if (bill.lastEntry() != kClients * kEntriesEach + 1) state.SkipWithError("not every entry was saved");
  auto iterations = static_cast<double>(state.iterations());
  state.counters["entry_ms"] = entered / iterations;
  state.counters["merge_ms"] = merged / iterations;
  state.counters["ratio"] = entered / merged;
}

BENCHMARK(BM_EntryBesideMerge)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace zorp

BENCHMARK_MAIN();
