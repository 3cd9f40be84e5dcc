// ZORPRPTP's new period (N): the current slot moves on, the new slot starts
// from each client's total due, and the whole ageing file is replaced at once.

#include <gtest/gtest.h>

#include "ageing/trial_balance.h"
#include "report/report_program.h"
#include "tests/report/report_practice.h"
#include "tests/support/fault_loop.h"
#include "tests/support/screen_checks.h"

namespace zorp::test {
namespace {

// Slot 4 current (9-30-83); slots 3, 2, 1 hold August, July and June.
Practice slotFourPractice() {
  // Slots count from 1 but the dates from index 0, so dates[3] belongs to slot 4.
  Practice spec;
  spec.slot = 4;
  spec.dates[3] = {9, 30, 83};
  spec.dates[2] = {8, 31, 83};
  spec.dates[1] = {7, 31, 83};
  spec.dates[0] = {6, 30, 83};
  BalanceRecord owing;  // due 120 at the end of September
  // Start, charges and credits, with credits negative: 100 + 50 - 30 = 120.
  owing.slot(4) = {100, 50, -30};
  // June's figures lie in the slot that comes next, so the test can see that they are overwritten
  // and not added to.
  owing.slot(1) = {70, 10, 0};
  BalanceRecord paid;  // due 0
  paid.slot(4) = {40, 0, -40};
  BalanceRecord credit;  // a credit balance of 10
  credit.slot(4) = {-20, 10, 0};
  spec.clients = {{"ADAMS", owing}, {"BAKER", paid}, {"CLARK", credit}};
  return spec;
}

void writeSlotFourPractice(TestBench& bench) {
  // The general practice comes first, so that where both write the same file, the one with slot 4
  // current is what remains.
  writeReportPractice(bench);
  writePractice(bench, slotFourPractice());
}

ProgramEnd newPeriod(TestBench& bench, const std::string& replies) {
  bench.keys.type(toFunctionMenu() + "N" + replies + "\rX");
  return bench.run<ReportProgram>();
}

TEST(NewPeriod, SlotFourIsFollowedByOneAndEachClientStartsFromItsTotalDue) {
  TestBench bench;
  writeSlotFourPractice(bench);
  std::string before = bench.drives.read('B', "ACME.AGE");
  // After slot 4 the slots wrap round to 1, which holds the oldest period. The question answered
  // with Y therefore names June as the one to be dropped.
  newPeriod(bench, "10-31-83\rY");
  EXPECT_TRUE(bench.saw(at15("The Newest Period In Your Ageing File Ends 9-30-83")));
  EXPECT_TRUE(bench.saw(at15("*** THE FIGURES OF THE PERIOD ENDING 6-30-83 WILL BE DROPPED ***")));
  EXPECT_TRUE(bench.saw(at15("--- NEW PERIOD ENDING 10-31-83 STARTED ---")));
  AgeingFile ageing(bench.files, "B", "ACME");
  AgeingHeader header = ageing.readHeader();
  EXPECT_EQ(header.slot, 1);
  // Records 1 and 2 hold the header and the dates, so three clients end at record 5.
  EXPECT_EQ(header.lastRecord, 5);
  EXPECT_EQ(header.inUse, 3);
  PeriodDates dates = ageing.readDates();
  EXPECT_EQ(periodLabel(dates[0]), "10-31-83");
  // Labels are padded to 8 characters, hence the blank behind the shorter date.
  EXPECT_EQ(periodLabel(dates[3]), "9-30-83 ");
  // ADAMS owes 120, BAKER has paid up, and CLARK's credit of 10 is carried over with its sign: -20
  // + 10 = -10.
  const double starts[] = {120, 0, -10};
  for (int i = 0; i < 3; ++i) {
    BalanceRecord balance = ageing.readBalance(3 + i);
    BalanceRecord was = slotFourPractice().clients[static_cast<std::size_t>(i)].balance;
    EXPECT_DOUBLE_EQ(balance.slot(1).start, starts[i]) << i;
    EXPECT_DOUBLE_EQ(balance.slot(1).charges, 0) << i;
    EXPECT_DOUBLE_EQ(balance.slot(1).credits, 0) << i;
    // The older periods must still come to the same totals, or the ageing of the debts would
    // shift.
    for (int s = 2; s <= kSlots; ++s) {
      EXPECT_DOUBLE_EQ(balance.slot(s).totalDue(), was.slot(s).totalDue()) << i << " slot " << s;
    }
  }
  // Only record 1, record 2 and slot 1 of the balance records changed.
  std::string after = bench.drives.read('B', "ACME.AGE");
  ASSERT_EQ(after.size(), before.size());
  // A record is 96 bytes, 12 fields of 8. Index r counts from 0, so r = 2 is record 3, the first
  // client.
  for (std::size_t r = 2; r * 96 < after.size(); ++r) {
    for (int f = 2; f <= 12; ++f) {
      // Fields 1, 5 and 9 are slot 1's and may differ. The loop starts at 2 and skips the other
      // two.
      if (f == 5 || f == 9) continue;
      // For example, field 2 of record 3 starts at 2 * 96 + 8 = 200.
      std::size_t at = r * 96 + static_cast<std::size_t>(f - 1) * 8;
      EXPECT_EQ(after.substr(at, 8), before.substr(at, 8)) << "record " << r + 1 << " field " << f;
    }
  }
}

TEST(NewPeriod, ADateNotLaterThanEveryPeriodIsRefusedAndAskedAgain) {
  TestBench bench;
  writeSlotFourPractice(bench);
  std::string before = bench.drives.read('B', "ACME.AGE");
  // The first date equals the newest period's end and the second lies before it, so both are
  // refused for their order. The third is no date and gets the other message. The bare RETURN then
  // gives up.
  newPeriod(bench, "9-30-83\r8-15-83\r13-1-83\r\r");
  EXPECT_EQ(bench.count(at15("*** THE NEW PERIOD MUST END AFTER 9-30-83 ***")), 2);
  EXPECT_TRUE(bench.saw("   *** MUST BE IN THE FORM OF 8-9-83 ***"));
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE"), before);
  EXPECT_EQ(bench.keys.left(), 0u);
}

TEST(NewPeriod, AnsweringNoKeepsTheOldPeriod) {
  TestBench bench;
  writeSlotFourPractice(bench);
  std::string before = bench.drives.read('B', "ACME.AGE");
  // N comes at the last question, after a valid date, so nothing may be written before the answer.
  newPeriod(bench, "10-31-83\rN");
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE"), before);
}

TEST(NewPeriod, AFailureAnywhereLeavesTheOldPeriodOrTheNewOne) {
  FaultScenario scenario;
  // Builds the practice and types the keys afresh, so that no attempt starts from what an earlier
  // failure left.
  scenario.prepare = [](TestBench& bench) {
    writeSlotFourPractice(bench);
    bench.keys.type(toFunctionMenu() + "N10-31-83\rY\rX");
  };
  scenario.run = runs<ReportProgram>();
  scenario.reaction = {"*** ERROR #", std::nullopt};
  scenario.reactionTo = reportFaultReaction;
  scenario.end = ProgramEnd{"", 0};
  // The result must be above 10, so a run that stops early cannot pass for having met hardly any
  // operations.
  EXPECT_GT(failEachOperationInTurn(scenario), 10);
}

// The trial balance after posting September and starting October.
TEST(NewPeriod, TheTrialBalanceAgesWhatWasPostedAndCarriedIntoTheNewPeriod) {
  TestBench bench;
  writeReportPractice(bench);
  // The order matters: September has to be posted before October starts, or the new period would
  // start from totals without September's entries.
  bench.keys.type(toFunctionMenu() + "TB:SEP83\rY\rN10-31-83\rY\rX");
  bench.run<ReportProgram>();
  // The second program reads from the same keys, so the first run must have used up its own.
  bench.keys.type("\rACME\rX");
  bench.run<AgeingTrialBalance>();
  const std::string zero = "         $0.00";
  // October is zero, as nothing has been posted to it yet. SMITH's 169.50 splits by age: 200.00
  // less the payment of 150.00 leaves 50.00 of August, and September adds 90.00 + 25.00 + 1.50 +
  // 3.00 = 119.50. The total of 349.50 equals that of the printed September bills.
  EXPECT_EQ(textLines(bench.drives, "ACME.AGG"),
            (std::vector<std::string>{
                " ", std::string(17, ' ') + "Accounts Receivable Ageing Trial Balance", " ",
                std::string(12, ' ') + "     Total Due    10-31-83      09-30-83      08-31-83      " +
                    "--------        Prior",
                " ",
                "JONES       " " " "     $30.00" + zero + "        $30.00" + zero + zero + zero,
                "SMITH       " " " "    $169.50" + zero + "       $119.50" + "        $50.00" + zero + zero,
                "SMITHTRUST  " " " "    $150.00" + zero + "       $150.00" + zero + zero + zero,
                " ",
                "TOTAL:       " "    $349.50" + zero + "       $299.50" + "        $50.00" + zero + zero,
                "\f"}));
}

}  // namespace
}  // namespace zorp::test
