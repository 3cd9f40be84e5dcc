// Data entry of 3,000 entries for 100 clients (30 each, every other one with a
// narrative) from a key script without a terminal, the whole program run with
// its screen, beside the merge of the bill file it made, in the same run; and
// beside both the floor: the bill file work alone that saving the same entries
// takes (each entry and its narrative written as it is saved, the header
// written and forced to the disk every eleventh entry and at the end), with no
// screen and no program around it. The floor writes the same bytes as the
// program, which the benchmark checks.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "bench/bench_support.h"
#include "datafiles/address_file.h"
#include "datafiles/ageing_file.h"
#include "datafiles/bill_file.h"
#include "datafiles/code_table.h"
#include "datafiles/name_file.h"
#include "entry/entry_program.h"
#include "frame/key_fields.h"
#include "frame/platform.h"
#include "frame/printer.h"
#include "frame/terminal_screen.h"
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
    record.addressRecord = i + 2;
    record.ageingRecord = i + 3;
    names.write(i + 2, record);
  }
  addresses.writeHeader(AddressHeader{kClients + 1, kClients});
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
  for (const char* name :
       {"JAN84.BIL", "JAN84.DSC", "MERGED.BIL", "MERGED.DSC", "FLOOR.BIL", "FLOOR.DSC", "FILEDATE"})
    std::filesystem::remove(drives.file('B', name));
}

// The same entries saved straight through the bill file into `designation`.
void saveEntriesAlone(FileSystem& fs, const std::string& designation) {
  constexpr int kHeaderEvery = 11;
  BillFile bill(fs, designation);
  int sinceHeader = 0;
  for (int i = 0; i < kClients; ++i) {
    const std::string key = billingKey(clientName(i));
    for (int e = 0; e < kEntriesEach; ++e) {
      // A narrative line typed while an entry without one is pending goes
      // with that entry: the script's narrative of entry e + 1 is entry e's.
      const int typed = e == 0 ? 0 : e % 2 == 1 && e + 1 < kEntriesEach ? e + 1 : -1;
      const std::string narrative = "NARRATIVE OF ENTRY " + std::to_string(typed);
      BillEntry entry;
      entry.setDate(bill::kNoDate);
      entry.setName(key);
      entry.setQuantity(e + 1.5);
      entry.setCode(1);
      entry.setDollars((e + 1.5) * 40);
      bill.saveEntry(entry, typed >= 0 ? std::optional<std::string_view>(narrative) : std::nullopt);
      if (++sinceHeader == kHeaderEvery) {
        sinceHeader = 0;
        bill.writeHeader();
      }
    }
  }
  bill.writeHeader();
  bill.close();
}

std::string contentOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Processor time so far, in user mode (the program's own work) and in the
// system (the file operations), in milliseconds.
struct CpuTime {
  double user = 0, system = 0;
};

CpuTime cpuTime() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return {ms(usage.ru_utime), ms(usage.ru_stime)};
}

template <class Work>
double millisecondsOf(Work work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The wall time of `work`; its processor time is added to `cpu`.
template <class Work>
double millisecondsOf(Work work, CpuTime& cpu) {
  CpuTime before = cpuTime();
  double wall = millisecondsOf(work);
  CpuTime after = cpuTime();
  cpu.user += after.user - before.user;
  cpu.system += after.system - before.system;
  return wall;
}

void BM_EntryBesideMerge(benchmark::State& state) {
  Drives drives("AB");
  std::ofstream(drives.file("DISKDRVE"), std::ios::binary) << "B\r\n\x1a";
  writePractice(*drives.fs);
  const std::string keys = entryKeys();
  double entered = 0, merged = 0, floor = 0;
  CpuTime enteredCpu, mergedCpu, floorCpu;
  for (auto _ : state) {
    state.PauseTiming();
    removeBills(drives);
    state.ResumeTiming();
    entered += millisecondsOf([&] { runProgram<EntryProgram>(*drives.fs, keys); }, enteredCpu);
    merged += millisecondsOf([&] { runProgram<BillMerge>(*drives.fs, "\rB:MERGED\rB:JAN84\r\rX"); }, mergedCpu);
    floor += millisecondsOf([&] { saveEntriesAlone(*drives.fs, "B:FLOOR"); }, floorCpu);
  }
  {
    BillFile bill(*drives.fs, "B:JAN84");
    if (bill.lastEntry() != kClients * kEntriesEach + 1) state.SkipWithError("not every entry was saved");
  }
  for (const char* suffix : {".BIL", ".DSC"}) {
    if (contentOf(drives.file('B', std::string("FLOOR") + suffix)) !=
        contentOf(drives.file('B', std::string("JAN84") + suffix)))
      state.SkipWithError("the floor did not write what data entry wrote");
  }
  auto iterations = static_cast<double>(state.iterations());
  state.counters["entry_ms"] = entered / iterations;
  state.counters["merge_ms"] = merged / iterations;
  state.counters["ratio"] = entered / merged;
  // The required bill file work, and what the program adds to it.
  state.counters["floor_ms"] = floor / iterations;
  state.counters["floor_ratio"] = floor / merged;
  state.counters["program_ms"] = (entered - floor) / iterations;
  // Processor time: the program's own work is user time, the file work
  // mostly system time; what neither counts is waiting for the disk.
  state.counters["entry_user_ms"] = enteredCpu.user / iterations;
  state.counters["entry_sys_ms"] = enteredCpu.system / iterations;
  state.counters["floor_user_ms"] = floorCpu.user / iterations;
  state.counters["floor_sys_ms"] = floorCpu.system / iterations;
  state.counters["merge_cpu_ms"] = (mergedCpu.user + mergedCpu.system) / iterations;
}

BENCHMARK(BM_EntryBesideMerge)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The keys of an entry screen's amount and code line (its first key read
// alone and echoed, the rest a line reply) beside the same count of keys in a
// field typed key by key, as the other programs read theirs; both on a full
// screen mirrored to a terminal (the ANSI drawing goes to /dev/null), one
// timing per key: what the operator sees is the echo.
void BM_EntryKeyEchoBesideKeyField(benchmark::State& state) {
  constexpr int kLines = 200;
  constexpr int kKeysEach = 8;  // "12.5LTR" and RETURN; eight kept keys in a field
  std::string lineKeys, fieldKeys;
  for (int i = 0; i < kLines; ++i) {
    lineKeys += "12.5LTR\r";
    fieldKeys += "ABCDEFGH";
  }
  int devNull = ::open("/dev/null", O_WRONLY);
  AnsiMirror mirror(devNull, nullptr);
  const KeyFieldRules rules{kKeysEach, "", "", "*** REFUSED ***", false};
  double lineMs = 0, fieldMs = 0;
  for (auto _ : state) {
    bench::StringKeyboard keyboard(lineKeys + fieldKeys);
    Console console(keyboard, &mirror);
    for (int row = 1; row <= kScreenRows; ++row) console.print("    Amt & Code: " + std::to_string(row));
    lineMs += millisecondsOf([&] {
      for (int i = 0; i < kLines; ++i) {
        console.locate(kScreenRows - 1, 15);
        console.print("Entry:    _\x1d", Sep::kNone);
        console.print(console.readKey(), Sep::kNone);
        benchmark::DoNotOptimize(console.readLine());
      }
    });
    fieldMs += millisecondsOf([&] {
      for (int i = 0; i < kLines; ++i) {
        console.locate(kScreenRows - 1, 1);
        benchmark::DoNotOptimize(readKeyField(console, rules));
      }
    });
  }
  ::close(devNull);
  const double keys = static_cast<double>(state.iterations()) * kLines * kKeysEach;
  state.counters["entry_key_us"] = lineMs * 1e3 / keys;
  state.counters["field_key_us"] = fieldMs * 1e3 / keys;
  state.counters["ratio"] = lineMs / fieldMs;
}

BENCHMARK(BM_EntryKeyEchoBesideKeyField)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace zorp

BENCHMARK_MAIN();
