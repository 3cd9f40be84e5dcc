// A merge whose writes fail: the trap reports it, the old files stay as they
// were and the new file's headers count only what was completely written.

#include <gtest/gtest.h>

#include <algorithm>

#include "merge/bill_merge.h"
#include "tests/support/bill_fixture.h"
#include "tests/support/fault_loop.h"
#include "tests/support/test_support.h"

namespace zorp::test {
namespace {

const std::vector<OldEntry> kJan = {
    {2, "ACME", 7, 2}, {3, "BAKER", 65, 0}, {-4, "CHARLIE", 1, 3}};
const std::vector<std::string> kJanLines = {"JAN FIRST", "JAN SECOND"};
const std::vector<OldEntry> kFeb = {{2, "DELTA", 3, 2}, {3, "ECHO", 4, 3}};
const std::vector<std::string> kFebLines = {"FEB FIRST", "FEB SECOND"};

// The complete merge of JAN then FEB.
const std::vector<std::string> kRecords = {
    mergedRecord(kJan[0], 2, 2), mergedRecord(kJan[1], 3, 0), mergedRecord(kJan[2], 4, 3),
    mergedRecord(kFeb[0], 5, 4), mergedRecord(kFeb[1], 6, 5)};
const std::vector<std::string> kLines = {"JAN FIRST", "JAN SECOND", "FEB FIRST", "FEB SECOND"};
const int kNarrativesUpTo[] = {0, 1, 2, 3, 3, 5, 5};  // last narrative record of entries up to n

void prepare(TestBench& bench) {
  bench.drives.setDataDrive('A');
  bench.drives.write('A', "JAN.BIL", billFile(kJan));
  bench.drives.write('A', "JAN.DSC", narrativeFile(kJanLines));
  bench.drives.write('A', "FEB.BIL", billFile(kFeb));
  bench.drives.write('A', "FEB.DSC", narrativeFile(kFebLines));
}

int header(const std::string& bytes) {
  if (bytes.size() < 2) return 0;
  return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0]) |
                                   (static_cast<unsigned char>(bytes[1]) << 8));
}

// Whatever failed: the old files whole, and everything the headers count as it should be.
void expectSound(TestBench& bench, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(bench.drives.read('A', "JAN.BIL"), billFile(kJan));
  EXPECT_EQ(bench.drives.read('A', "JAN.DSC"), narrativeFile(kJanLines));
  EXPECT_EQ(bench.drives.read('A', "FEB.BIL"), billFile(kFeb));
  EXPECT_EQ(bench.drives.read('A', "FEB.DSC"), narrativeFile(kFebLines));
  std::string bil = bench.drives.read('B', "NEW.BIL");
  std::string dsc = bench.drives.read('B', "NEW.DSC");
  int last = header(bil);
  ASSERT_TRUE(last == 0 || last == 4 || last == 6) << "header " << last;
  if (last == 0) return;
  for (int n = 2; n <= last; ++n) EXPECT_EQ(bil.substr(std::size_t(n - 1) * 42, 42), kRecords[n - 2]);
  int lastLine = header(dsc);
  ASSERT_GE(lastLine, kNarrativesUpTo[last]);
  for (int k = 2; k <= kNarrativesUpTo[last]; ++k)
    EXPECT_EQ(dsc.substr(std::size_t(k - 1) * 64, 64), narrativeLine(kLines[k - 2]));
}

void runMerge(TestBench& bench) {
  bench.keys.type("\rB:NEW\rA:JAN\rA:FEB\r\rX");
  bench.run<BillMerge>();
}

TEST(BillMergeFaultTest, AFullDiskDuringTheSecondFileKeepsTheFirst) {
  TestBench bench;
  prepare(bench);
  // The first old file's records and headers: 2 narratives, 3 entries, 2 headers.
  bench.files.diskFullAfter(2 * 64 + 3 * 42 + 64 + 42 + 30);
  runMerge(bench);
  EXPECT_TRUE(bench.saw(" *** ERROR #  61  AT LINE #  60"));
  EXPECT_EQ(header(bench.drives.read('B', "NEW.BIL")), 4);
  EXPECT_EQ(header(bench.drives.read('B', "NEW.DSC")), 3);
  expectSound(bench, "disk full in FEB");
}

constexpr const char* kNotReady = "*** THAT DRIVE NOT READY/AVAILABLE ***";
constexpr const char* kErrorLine = " *** ERROR #  57  AT LINE #  60";

// Each file operation failing in turn: the error line, the old files as they
// were, the new file's headers counting only what was wholly written.
TEST(BillMergeFaultTest, EveryFailingOperationLeavesSoundFiles) {
  FaultScenario scenario;
  scenario.prepare = [](TestBench& bench) {
    prepare(bench);
    bench.keys.type("\rB:NEW\rA:JAN\rA:FEB\r\rX");
  };
  scenario.run = runs<BillMerge>();
  scenario.keysAfterFailure = "X";
  scenario.reaction = {kErrorLine, ProgramEnd{"", 0}};
  scenario.end = ProgramEnd{"", 0};
  scenario.reactionTo = [](const FaultRun& run) -> std::optional<Reaction> {
    // The merge names its files in full: it goes on without the drive name file.
    if (run.on("DISKDRVE")) {
      return Reaction{"*** I CAN'T FIND THE DRIVE NAME FILE.", ProgramEnd{"", 0}, false, true};
    }
    // A file that cannot be opened, its headers read: its question again.
    const bool newFile = run.on("B:NEW.BIL") || run.on("B:NEW.DSC");
    const bool written = std::any_of(run.log.begin(), run.log.end(),
                                     [](const std::string& op) { return op.rfind("write", 0) == 0; });
    // (The script's keys are not those its question waits for: any end.)
    if (newFile && !written) return Reaction{kNotReady, std::nullopt};
    if (!newFile && (run.kind == FileOp::kOpen || run.kind == FileOp::kRead)) {
      return Reaction{std::string(kNotReady) + "\n" + kErrorLine, std::nullopt};
    }
    return std::nullopt;
  };
  scenario.ownCheck = {"B/NEW.BIL", "B/NEW.DSC"};
  scenario.check = [](TestBench& bench, const FaultRun& run) {
    expectSound(bench, run.operation);
    if (!run.failed) {
      EXPECT_EQ(header(bench.drives.read('B', "NEW.BIL")), 6);
    }
  };
  EXPECT_GT(failEachOperationInTurn(scenario), 4);
}

TEST(BillMergeFaultTest, TheDiskFillingAtAnyByteLeavesSoundFiles) {
  for (long bytes = 0; bytes <= 800; bytes += 10) {
    TestBench bench;
    prepare(bench);
    bench.files.diskFullAfter(bytes);
    runMerge(bench);
    expectSound(bench, "disk full after " + std::to_string(bytes) + " bytes");
  }
}

// An old bill file without its narrative file: the open creates an empty one,
// which goes again whether the append completes or fails.
TEST(BillMergeFaultTest, AnOldFilesMissingNarrativeFileIsNotLeftBehind) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "disk full" : "append completes");
    TestBench bench;
    bench.drives.setDataDrive('A');
    bench.drives.write('A', "LONE.BIL", billFile({{2, "DELTA", 3, 0}}));
    if (full) bench.files.diskFullAfter(0);
    bench.keys.type("\rB:NEW\rA:LONE\r\rX");
    bench.run<BillMerge>();
    EXPECT_EQ(bench.saw(" *** ERROR #  61  AT LINE #  60"), full);
    EXPECT_FALSE(bench.drives.exists('A', "LONE.DSC"));
    EXPECT_EQ(bench.drives.read('A', "LONE.BIL"), billFile({{2, "DELTA", 3, 0}}));
  }
}

TEST(BillMergeFaultTest, MoreEntriesThanRecordNumbersCanHoldStopBeforeTheOldFileIsWritten) {
  TestBench bench;
  bench.drives.setDataDrive('A');
  std::vector<OldEntry> many(20000, OldEntry{2, "ACME", 1, 0});
  for (std::size_t i = 0; i < many.size(); ++i) many[i].number = int(i) + 2;
  bench.drives.write('A', "BIG.BIL", billFile(many));
  bench.keys.type("\rB:NEW\rA:BIG\rA:BIG\r\rX");
  bench.run<BillMerge>();
  EXPECT_TRUE(bench.saw(" *** ERROR #  6  AT LINE #  60"));
  std::string bil = bench.drives.read('B', "NEW.BIL");
  EXPECT_EQ(header(bil), 20001);
  EXPECT_EQ(bil.size(), 20001u * 42);
}

}  // namespace
}  // namespace zorp::test
