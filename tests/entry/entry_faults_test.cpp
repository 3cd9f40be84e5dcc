// ZORPIN with failing file operations: each failure shows its message, data
// entry goes on at the opening menu (or where the trap says), and every data
// file is record by record wholly old or wholly new.
#include "tests/entry/entry_scenario.h"
#include "tests/support/fault_loop.h"

#include <filesystem>
#include <initializer_list>

#include "datafiles/bill_file.h"
#include "datafiles/period_dates.h"

namespace zorp::test {
namespace {

constexpr const char* kErrorLine = "*** ERROR # 57  AT";

std::optional<Reaction> startReaction(const FaultRun& run) {
  if (run.on("DISKDRVE")) {
    return Reaction{"*** CAN'T FIND FILE  'DISKDRVE '.  AM SENDING YOU TO MAIN MENU ***",
                    ProgramEnd{"ZORP", 0}};
  }
  if (run.on("TESTXXXX")) return Reaction{"*** DRIVE B: NOT READY/AVAILABLE", std::nullopt};
  // The rate file read whole when it is opened: a failing read is the open's.
  if (run.on("ACME0.CDE") && (run.kind == FileOp::kOpen || run.kind == FileOp::kRead)) {
    return Reaction{"NOT FOUND. YOUR FILES ARE:", std::nullopt};
  }
  // The bill file is opened at start-up (the error line) and again after each
  // header write (the drive's notice): checkOwnFiles looks for either.
  if (run.on("JAN84.BIL") && run.kind == FileOp::kOpen) return Reaction{"", std::nullopt};
  // A failing close or a failing listing after the report passes unreported.
  if (run.kind == FileOp::kClose || run.kind == FileOp::kList) return Reaction{"", std::nullopt};
  return std::nullopt;
}

// The files of a practice written in place, record by record. The period
// date file is checked by what it holds: a new date record that record 1 does
// not count yet (the file then reads zeros before it) is not there. The drive
// test's file stays only when removing it is what failed.
void recordFiles(FaultScenario& scenario) {
  scenario.records = {{"B/ACME.KEY", 57}, {"B/ACME.ADD", 128}, {"B/ACME.AGE", 96}};
  scenario.ownCheck = {"B/FILEDATE", "B/TESTXXXX", "B/JAN84.BIL", "B/JAN84.DSC"};
}

// The highest entry number the screen showed as saved; 0 for none.
int lastShownSaved(const TestBench& fresh) {
  const std::string saved = "Previous Entry Saved As Entry #";
  int last = 0;
  for (const std::string& line : fresh.transcript()) {
    std::size_t at = line.find(saved);
    if (at != std::string::npos) last = std::max(last, std::stoi(line.substr(at + saved.size())));
  }
  return last;
}

// Every entry the bill header counts is whole, and so is its narrative. No
// entry shown as saved is lost: the header counts it (the error trap writes
// the header after a failure elsewhere) or it is found again in front of the
// end marker.
void checkBill(TestBench& fresh, const FaultRun& run) {
  if (!fresh.drives.exists('B', "JAN84.BIL")) return;
  {
    BillFile scanned(*fresh.posix, "B:JAN84");
    int shown = lastShownSaved(fresh);
    if (!run.on("JAN84.BIL") && !run.on("JAN84.DSC")) {
      EXPECT_GE(scanned.lastEntry(), shown) << run.operation;
    }
    scanned.recoverEntries();
    EXPECT_GE(scanned.nextEntryNumber() - 1, shown) << run.operation;
    if (scanned.nextEntryNumber() > bill::kFirstEntry) {
      EXPECT_EQ(scanned.readEntry(scanned.nextEntryNumber()).number(), bill::kEndMarkerNumber)
          << run.operation;
    }
  }
  BillFile bill(*fresh.posix, "B:JAN84");
  for (int n = bill::kFirstEntry; n <= bill.lastEntry(); ++n) {
    BillEntry entry = bill.readEntry(n);
    EXPECT_TRUE(entry.number() == n || entry.number() == -n) << run.operation;
    EXPECT_TRUE(entry.hasCode()) << run.operation;
    if (entry.hasNarrative()) {
      EXPECT_LE(entry.narrative(), bill.lastNarrative()) << run.operation;
      EXPECT_EQ(bill.readNarrative(entry.narrative()).substr(0, 4), "NOTE") << run.operation;
    }
  }
}

void checkOwnFiles(TestBench& fresh, const FaultRun& run) {
  checkBill(fresh, run);
  if (run.failed && run.on("JAN84.BIL") && run.kind == FileOp::kOpen) {
    const std::vector<std::string> lines = fresh.transcript();
    EXPECT_TRUE(fresh.saw("              *** THAT DRIVE NOT READY/AVAILABLE ***") ||
                std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                  return line.find(kErrorLine) != std::string::npos;
                }))
        << run.operation;
  }
  std::optional<BillPeriodDates> dates = findPeriodDates(*fresh.posix, "B", "B:JAN84");
  if (dates) {
    EXPECT_EQ(*dates, (BillPeriodDates{"8-1-83", "8-31-83"})) << run.operation;
  }
  if (!run.failed || run.operation != "remove B:TESTXXXX") {
    EXPECT_FALSE(fresh.drives.exists('B', "TESTXXXX")) << run.operation;
  }
}

class EntryFaults : public EntryScenario {
 protected:
  // `keys` on a fresh bench holding this bench's practice; `withBill` brings
  // this bench's code files, bill file, narratives and period dates along, as
  // an earlier run left them.
  FaultScenario scenarioOf(const std::string& keys, bool withBill = false) {
    FaultScenario scenario;
    scenario.prepare = [this, keys, withBill](TestBench& fresh) {
      fresh.drives.setDataDrive('B');
      // After a failed drive test the bill file name's letters answer the
      // drive question again: without drive A none of them is a ready drive.
      std::filesystem::remove_all(fresh.drives.root() / "A");
      if (withBill) {
        copyFiles(fresh, {"ACME0.CDE", "ACME.TBL", "JAN84.BIL", "JAN84.DSC", "FILEDATE"});
      } else {
        saveCodeTable(*fresh.posix, "B", "ACME", '0', entryTable());
      }
      copyFiles(fresh, {"ACME.KEY", "ACME.ADD", "ACME.AGE"});
      fresh.keys.type(keys);
    };
    scenario.run = runs<EntryProgram>();
    scenario.reaction = {kErrorLine, std::nullopt};
    scenario.reactionTo = startReaction;
    recordFiles(scenario);
    scenario.check = checkOwnFiles;
    return scenario;
  }
  // Files of drive B of this test's bench on another one.
  void copyFiles(TestBench& fresh, std::initializer_list<const char*> names) {
    for (const char* name : names) fresh.drives.write('B', name, bench.drives.read('B', name));
  }
};

TEST_F(EntryFaults, StartUpWithANewBillFileAndOneEntry) {
  FaultScenario scenario = scenarioOf(newBills() + "SMITH\r2.5LTR\rNNOTE\r\r///\rX");
  scenario.end = ProgramEnd{"", 0};
  EXPECT_GT(failEachOperationInTurn(scenario), 20);
}

// Failures after entries were saved (looking up the next client, saving the
// next entry, the header at the end): the error trap writes the header, so
// it counts every entry shown as saved (checkBill).
TEST_F(EntryFaults, AFailureAfterSavedEntriesLeavesThemCounted) {
  FaultScenario scenario =
      scenarioOf(newBills() + "SMITH\r2.5LTR\rNNOTE\r1LTR\r\rJONES\r3LTR\r\r///\rX");
  scenario.end = ProgramEnd{"", 0};
  EXPECT_GT(failEachOperationInTurn(scenario), 20);
}

TEST_F(EntryFaults, AddingAClientWithItsPreviousBalance) {
  FaultScenario scenario = scenarioOf(newBills() + "BROWN\rA" "BROWN & CO\r" "7120\r" "X" "\r///\rX");
  scenario.end = ProgramEnd{"", 0};
  // A balance record allocated before the failure stays allocated (zeroed,
  // with no name pointing at it); the other clients' records never change.
  scenario.ownCheck.insert("B/ACME.AGE");
  scenario.check = [](TestBench& fresh, const FaultRun& run) {
    checkOwnFiles(fresh, run);
    // The three clients' balance records 3 to 5 hold nothing before and after.
    std::string ageing = fresh.drives.read('B', "ACME.AGE");
    std::string theirs = ageing.size() > 2 * 96 ? ageing.substr(2 * 96, 3 * 96) : "";
    EXPECT_EQ(theirs.find_first_not_of('\0'), std::string::npos) << run.operation;
    // A name in the name file always points at written records.
    NameFile names(*fresh.posix, "B:ACME.KEY");
    if (names.readHeader().lastRecord < 5) return;
    NameRecord added = names.read(5);
    EXPECT_EQ(AddressFile(*fresh.posix, "B:ACME.ADD").read(added.addressRecord).lines[0],
              "BROWN & CO" + std::string(18, ' '))
        << run.operation;
    EXPECT_EQ(AgeingFile(*fresh.posix, "B", "ACME").readBalance(added.ageingRecord).slot(1).start, 120)
        << run.operation;
  };
  EXPECT_GT(failEachOperationInTurn(scenario), 20);
}

TEST_F(EntryFaults, SavingEntriesOnAnOldBillFile) {
  run(newBills() + "SMITH\r1LTR\rNNOTE\r2LTR\r\r///\rX");
  FaultScenario scenario = scenarioOf(
      oldBills() + "JONES\rD8-15-83\r3LTR\rNNOTE\r4LTR\rNNOTE\rC" "NOTE\r\r///\rX", true);
  scenario.end = ProgramEnd{"", 0};
  EXPECT_GT(failEachOperationInTurn(scenario), 20);
}

TEST_F(EntryFaults, TheFixProceduresWrites) {
  run(newBills() + "SMITH\r1LTR\rNNOTE\r2LTR\r3LTR\r\r///\rX");
  const std::string keys = oldBills() + "FIX 2\rNNOTE AGAIN\rA5LTR\r " "NNOTE NEW\rEY\r\r\r///\rX";
  FaultScenario scenario = scenarioOf(keys, true);
  scenario.end = ProgramEnd{"", 0};
  EXPECT_GT(failEachOperationInTurn(scenario), 20);
}

}  // namespace
}  // namespace zorp::test
