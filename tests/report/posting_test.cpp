// ZORPRPTP's posting (T): a bill file's charges and credits set into the
// bill's period slot of every client's balance record, with carry-forward.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "address/address_program.h"
#include "datafiles/bill_posting.h"
#include "datafiles/practice_lock.h"
#include "report/report_program.h"
#include "tests/report/report_practice.h"
#include "tests/support/fault_loop.h"
#include "tests/support/kill_points.h"
#include "tests/support/screen_checks.h"

namespace zorp::test {
namespace {

ProgramEnd postBillFile(TestBench& bench, const std::string& designation, const std::string& yes = "Y") {
  bench.keys.type(toFunctionMenu() + "T" + designation + "\r" + yes + "\rX");
  return bench.run<ReportProgram>();
}

BalanceRecord balanceAt(TestBench& bench, int record) {
  return AgeingFile(bench.files, "B", "ACME").readBalance(record);
}

void expectFigures(const SlotFigures& got, const SlotFigures& want, const std::string& what) {
  EXPECT_DOUBLE_EQ(got.start, want.start) << what;
  EXPECT_DOUBLE_EQ(got.charges, want.charges) << what;
  EXPECT_DOUBLE_EQ(got.credits, want.credits) << what;
}

struct Files {
  std::string names, ageing;
  bool operator==(const Files&) const = default;
};
Files filesOf(const TestBench& bench) {
  return {bench.drives.read('B', "ACME.KEY"), bench.drives.read('B', "ACME.AGE")};
}

Files practiceFiles() {
  TestBench bench;
  writeReportPractice(bench);
  return filesOf(bench);
}

// ZORPADR adds the client BROWN with an address of its own: a program that
// allocates a balance record from the ageing header.
void addBrownThroughTheAddressModule(TestBench& bench) {
  bench.keys.clear();
  bench.keys.type("\rACME\rA" "BROWN\r" "Brown\r" "X" "\r" "X");
  bench.run<AddressProgram>();
}

// Every live name with a balance record (3 or more) holds one of its own, and
// BROWN, added after the posting, has one.
void expectNoTwoClientsOnOneBalanceRecord(FileSystem& fs, const std::string& when) {
  NameFile names(fs, "B:ACME.KEY", OpenMode::kInput);
  std::map<int, std::string> holders;
  bool brown = false;
  for (const NameRecord& name : names.readRecordsInFile()) {
    if (name.isDeleted() || name.ageingRecord < kFirstBalanceRecord) continue;
    const auto [holder, own] = holders.emplace(name.ageingRecord, name.billingName);
    EXPECT_TRUE(own) << name.billingName << " and " << holder->second << " share balance record "
                     << name.ageingRecord << ", " << when;
    brown = brown || name.billingName == billingKey("BROWN");
  }
  EXPECT_TRUE(brown) << "BROWN was added with a balance record, " << when;
}

TEST(Posting, EachClientsChargesAndCreditsGoIntoTheBillsSlot) {
  TestBench bench;
  writeReportPractice(bench);
  postBillFile(bench, "B:SEP83");
  EXPECT_TRUE(bench.saw(at15("*** 3 CLIENTS POSTED TO THE PERIOD ENDING 9-30-83 ***")));
  EXPECT_TRUE(bench.saw(at15("   GHOST")));
  // SMITH: 90.00 + 25.00 + 1.50 tax + 3.00 finance charge; the payment of 150.00.
  expectFigures(balanceAt(bench, 4).slot(2), {200, 119.50, -150}, "SMITH");
  expectFigures(balanceAt(bench, 4).slot(1), {150, 50, 0}, "SMITH's August");
  expectFigures(balanceAt(bench, 3).slot(2), {0, 30, 0}, "JONES");
  // SMITHTRUST had no balance record: it gets record 5, the record after it is zeroed.
  NameFile names(bench.files, "B:ACME.KEY");
  EXPECT_EQ(names.read(kTrustRecord).ageingRecord, 5);
  EXPECT_EQ(names.header().orderFlag, 'S');
  expectFigures(balanceAt(bench, 5).slot(2), {0, 150, 0}, "SMITHTRUST");
  AgeingHeader header = AgeingFile(bench.files, "B", "ACME").readHeader();
  EXPECT_EQ(header.lastRecord, 5);
  EXPECT_EQ(header.inUse, 3);
  EXPECT_EQ(header.slot, 2);
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE").substr(5 * 96, 96), std::string(96, '\0'));
}

TEST(Posting, PostingTheSameBillFileTwiceGivesTheSameFiles) {
  TestBench bench;
  writeReportPractice(bench);
  postBillFile(bench, "B:SEP83");
  Files once = filesOf(bench);
  TestBench again;
  writeReportPractice(again);
  postBillFile(again, "B:SEP83");
  postBillFile(again, "B:SEP83");
  EXPECT_EQ(filesOf(again), once);
}

TEST(Posting, AnOlderPeriodsFiguresAreCarriedForwardIntoTheCurrentSlot) {
  TestBench bench;
  writeReportPractice(bench);
  writeBill(bench, "AUG83", {{2, "SMITH", kLtr, 0, "83-08-20", 2, 90}, {3, "SMITH", kPay, 0, "83-08-25", -40, -40}},
            {}, "8-31-83");
  postBillFile(bench, "B:AUG83");
  // August: start 150, charges 90 (finance charge 2.25 on 150), credits 40: due 202.25.
  expectFigures(balanceAt(bench, 4).slot(1), {150, 92.25, -40}, "August");
  expectFigures(balanceAt(bench, 4).slot(2), {202.25, 0, 0}, "September");
}

TEST(Posting, ABillTooOldForTheAgeingFileIsRefused) {
  TestBench bench;
  writeReportPractice(bench);
  writeBill(bench, "JUL83", {{2, "SMITH", kLtr, 0, "83-07-20", 2, 90}}, {}, "7-31-83");
  Files before = filesOf(bench);
  bench.keys.type(toFunctionMenu() + "TB:JUL83\r\rX");
  bench.run<ReportProgram>();
  EXPECT_TRUE(bench.saw(at15("*** DATA TOO OLD! PREVIOUS BALANCE NO LONGER ON FILE ***")));
  EXPECT_EQ(filesOf(bench), before);
  EXPECT_EQ(bench.keys.left(), 0u);
}

// October's bill before October is on file would replace September's figures:
// refused until the new period is started, then posted into the new slot.
TEST(Posting, ABillOfAPeriodNotOnFileYetWaitsForTheNewPeriod) {
  TestBench bench;
  writeReportPractice(bench);
  writeBill(bench, "OCT83", {{2, "SMITH", kLtr, 0, "83-10-03", 1, 45}}, {}, "10-31-83");
  postBillFile(bench, "B:SEP83");
  Files september = filesOf(bench);
  bench.keys.type(toFunctionMenu() + "TB:OCT83\r\rX");
  bench.run<ReportProgram>();
  EXPECT_TRUE(bench.saw(at15("*** START THE PERIOD ENDING 10-31-83 FIRST (N) ***")));
  EXPECT_FALSE(bench.saw(at15("Post B:OCT83 To The Period Ending 9-30-83 ? Y/N")));
  EXPECT_EQ(filesOf(bench), september);
  EXPECT_EQ(bench.keys.left(), 0u);

  bench.keys.type(toFunctionMenu() + "N10-31-83\rY\r" + "TB:OCT83\rY\rX");
  bench.run<ReportProgram>();
  EXPECT_TRUE(bench.saw(at15("*** 1 CLIENTS POSTED TO THE PERIOD ENDING 10-31-83 ***")));
  // September as posted; October from its total due of 169.50, with 45.00 and
  // the finance charge of 2.54 (1.5% of 169.50).
  expectFigures(balanceAt(bench, 4).slot(2), {200, 119.50, -150}, "SMITH's September");
  expectFigures(balanceAt(bench, 4).slot(3), {169.50, 47.54, 0}, "SMITH's October");
}

TEST(Posting, AnsweringNoChangesNothing) {
  TestBench bench;
  writeReportPractice(bench);
  Files before = filesOf(bench);
  postBillFile(bench, "B:SEP83", "N");
  EXPECT_TRUE(bench.saw(at15("Post B:SEP83 To The Period Ending 9-30-83 ? Y/N")));
  EXPECT_EQ(filesOf(bench), before);
}

// ZORPRPTP posting B:SEP83, each file operation failing in turn.
FaultScenario postingFaults() {
  FaultScenario scenario;
  scenario.prepare = [](TestBench& bench) {
    writeReportPractice(bench);
    bench.keys.type(toFunctionMenu() + "TB:SEP83\rY\rX");
  };
  scenario.run = runs<ReportProgram>();
  scenario.reaction = {"*** ERROR #", std::nullopt};
  scenario.reactionTo = reportFaultReaction;
  return scenario;
}

// Every file operation of a posting fails in turn: each file is wholly old or
// wholly new, and posting again gives what one posting without the failure gives.
TEST(Posting, AFailureAnywhereLeavesWholeFilesAndPostingAgainCompletesIt) {
  TestBench clean;
  writeReportPractice(clean);
  postBillFile(clean, "B:SEP83");
  const Files posted = filesOf(clean);
  FaultScenario scenario = postingFaults();
  scenario.end = ProgramEnd{"", 0};
  const Files before = practiceFiles();
  scenario.check = [&](TestBench& bench, const FaultRun& run) {
    const Files now = filesOf(bench);
    EXPECT_TRUE(now == before || now == posted) << "both old or both new: " << run.operation;
    postBillFile(bench, "B:SEP83");
    EXPECT_EQ(filesOf(bench), posted);
  };
  EXPECT_GT(failEachOperationInTurn(scenario), 20);
}

// SMITHTRUST is given balance record 5, the next one the ageing header hands
// out: after a failure at any operation of the posting, a client that the
// address module adds next gets a record of its own.
TEST(Posting, AFailureAnywhereLeavesNoBalanceRecordThatTheNextNewClientGetsToo) {
  FaultScenario scenario = postingFaults();
  scenario.check = [](TestBench& bench, const FaultRun& run) {
    addBrownThroughTheAddressModule(bench);
    expectNoTwoClientsOnOneBalanceRecord(bench.files, "after " + run.operation);
  };
  EXPECT_GT(failEachOperationInTurn(scenario), 20);
}

// The figures of B:SEP83, posted by the file module alone.
const std::vector<ClientPosting> kSeptember = {
    {kJonesRecord, 30, 0}, {kSmithRecord, 119.5, -150}, {kTrustRecord, 150, 0}};
void postSeptember(FileSystem& fs) { postBill(fs, "B", "ACME", "9-30-83", kSeptember); }

// A posting stopped dead at each of its operations, some of them between the
// replacements of the name file and the ageing file: taking the practice (the
// next program's start) leaves both old or both new, and a client added then
// gets a balance record of its own.
TEST(Posting, AStopAnywhereIsFinishedByTheNextProgramAndNoTwoClientsShareABalanceRecord) {
  const Files before = practiceFiles();
  TestBench postedBench;
  writeReportPractice(postedBench);
  postSeptember(postedBench.files);
  const Files posted = filesOf(postedBench);
  ASSERT_NE(posted.names, before.names);
  ASSERT_NE(posted.ageing, before.ageing);

  TestBench bench;
  int torn = 0;
  const int operations = forEachKillPoint(
      [&] {
        for (const auto& entry : std::filesystem::directory_iterator(bench.drives.root() / "B")) {
          std::filesystem::remove(entry.path());
        }
        writeReportPractice(bench);
      },
      [&](FileSystem& fs) { postSeptember(fs); },
      [&](int killAt) {
        const std::string when = "after a stop at " + std::to_string(killAt);
        const Files now = filesOf(bench);
        if (now != before && now != posted) ++torn;
        {
          PracticeLock practice;
          ASSERT_TRUE(practice.takePractice(bench.files, "B", "ACME")) << when;
        }
        const Files finished = filesOf(bench);
        EXPECT_TRUE(finished == before || finished == posted) << "both old or both new " << when;
        EXPECT_FALSE(bench.drives.exists('B', "ACME.AGE~SAVE")) << when;
        addBrownThroughTheAddressModule(bench);
        expectNoTwoClientsOnOneBalanceRecord(bench.files, when);
      },
      *bench.posix);
  EXPECT_GT(operations, 10);
  EXPECT_GT(torn, 0) << "some stops fall between the two replacements";
}


// The renames of a posting's ageing file fail twice (the save and its retry at
// once), so the save's journal stays for the next open. The new period started
// next in the same run finishes that posting first and starts from it: the
// next program's open then has nothing left to put over the new period.
TEST(Posting, ANewPeriodAfterAPostingLeftToItsJournalStartsFromThatPosting) {
  TestBench bench;
  writeReportPractice(bench);
  bench.files.failJointSaveRenames();
  bench.keys.type(toFunctionMenu() + "TB:SEP83\rY" + "N10-31-83\rY\rX");
  bench.run<ReportProgram>();
  EXPECT_EQ(bench.files.failures(), 2);
  EXPECT_TRUE(bench.saw(at15("--- NEW PERIOD ENDING 10-31-83 STARTED ---")));
  ASSERT_TRUE(takeAsTheNextProgram(bench));
  EXPECT_FALSE(bench.drives.exists('B', "ACME.AGE~SAVE"));
  EXPECT_EQ(AgeingFile(bench.files, "B", "ACME").readHeader().slot, 3);
  expectFigures(balanceAt(bench, 4).slot(2), {200, 119.50, -150}, "SMITH's September");
  expectFigures(balanceAt(bench, 4).slot(3), {169.50, 0, 0}, "SMITH's October");
  NameFile names(bench.files, "B:ACME.KEY");
  EXPECT_EQ(names.read(kTrustRecord).ageingRecord, 5);
}

}  // namespace
}  // namespace zorp::test
