// Scenario tests of ZORPAGE: whole runs on a small practice, checking the
// print file ".AGG" line by line, the screen and the hand-off.

#include "ageing/trial_balance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/drive.h"
#include "tests/support/practice.h"

namespace zorp {
namespace {

using test::PracticeClient;
using test::Practice;
using test::TestBench;
using Lines = std::vector<std::string>;

// Fourteen blanks put the text that follows at screen column 15, counted from 1.
const std::string kCol15(14, ' ');
// A nil amount fills the full 14 characters of a column, so these pieces can be joined without
// separators.
const std::string kZeroColumn = "         $0.00";
const std::string kTitleLine = std::string(17, ' ') + "Accounts Receivable Ageing Trial Balance";

// Period ending dates with the current slot 1: 12-31-86, then 11-30, 10-31, 9-30.
PeriodDates fourPeriods() {
  PeriodDates dates{};
  dates[0] = {12, 31, 86};
  // Slots run backwards from the current one and wrap, and slot n sits at index n - 1. The period
  // before slot 1 is therefore slot 4 at index 3, then slots 3 and 2.
  dates[3] = {11, 30, 86};
  dates[2] = {10, 31, 86};
  dates[1] = {9, 30, 86};
  return dates;
}

// Builds the five lines that open every page. Callers join the labels with six blanks, so each
// 8-character date ends where its 14-character amount column ends; the first label and the first
// amount both end at character 38.
Lines heading(const std::string& labels) {
  return {" ", kTitleLine, " ", std::string(12, ' ') + "     Total Due    " + labels + "        Prior",
          " "};
}
const std::string kFourLabels = "12-31-86      11-30-86      10-31-86      09-30-86";

// A client owing `amount` in the current period only (charged now).
PracticeClient owing(const std::string& name, double amount) {
  // Each triple holds the balance brought in, the charges and the credits, with credits negative.
  // The newest period comes first whatever the slot, so callers need not work out where it is
  // stored.
  return PracticeClient{name, test::byColumns(1, {{{0, amount, 0}, {}, {}, {}}})};
}

Lines append(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The default keys are RETURN to proceed from the menu, the practice name, then X once the report
// has come back to the menu. A test that runs two reports or ends in a hand-off supplies its own
// keys.
ProgramEnd runReport(TestBench& bench, const std::string& keys = "\rACME\rX") {
  bench.keys.type(keys);
  return bench.run<AgeingTrialBalance>();
}

// Due is 100 + 50 - 30 = 120. The 50 charged now stays in the current column, while the 30 of
// credits reduces the oldest money first, leaving 100 - 30 = 70 under Prior.
TEST(TrialBalance, WorkedClientIsListedWithPriorSeventyAndTheRunEndsAtTheMenu) {
  TestBench bench;
  Practice spec{1, fourPeriods(), {}, 'S'};
  spec.clients.push_back(
      {"SMITH", test::byColumns(1, {{{100, 50, -30}, {100, 0, 0}, {100, 0, 0}, {100, 0, 0}}})});
  test::writePractice(bench, spec);
  ProgramEnd end = runReport(bench);
  EXPECT_EQ(end.next, "");
  EXPECT_EQ(end.status, 0);
  const std::string columns = "        $50.00" + kZeroColumn + kZeroColumn + kZeroColumn;
  Lines expected = append(heading(kFourLabels),
                          {"SMITH        " "    $120.00" + columns + "        $70.00", " ",
                           "TOTAL:       " "    $120.00" + columns + "        $70.00", "\f"});
  EXPECT_EQ(test::textLines(bench.drives, "ACME.AGG"), expected);
  // The expected lines hold no end-of-file mark, so the raw bytes are read to check that the file
  // closes with 1A.
  EXPECT_EQ(bench.drives.read('B', "ACME.AGG").back(), '\x1a');
  EXPECT_TRUE(bench.saw(kCol15 + "SMITH"));
  EXPECT_TRUE(bench.saw(std::string(28, ' ') + "*** DONE ***"));
  EXPECT_TRUE(bench.saw(kCol15 + "RETURN To PROCEED"));
  // Nothing may be left of the script: a leftover key would mean the run stopped before the X at
  // the menu.
  EXPECT_EQ(bench.keys.left(), 0u);
}

// BETA nets to 40 - 40 = 0, CREDIT to -25 and DELTA to less than half a cent, so none gets a line.
// The total is 10 + 2.50 = 12.50; had the credit been added, it would be negative.
TEST(TrialBalance, ZeroAndCreditBalancesAreLeftOutOfLinesAndTotals) {
  TestBench bench;
  Practice spec{1, fourPeriods(), {}, 'S'};
  spec.clients = {owing("ALPHA", 10),
                  {"BETA", test::byColumns(1, {{{40, 0, -40}, {}, {}, {}}})},
                  {"CREDIT", test::byColumns(1, {{{0, 0, -25}, {}, {}, {}}})},
                  owing("DELTA", 0.004),
                  owing("OMEGA", 2.5)};
  test::writePractice(bench, spec);
  runReport(bench);
  Lines lines = test::textLines(bench.drives, "ACME.AGG");
  // Five heading lines, two clients, then the blank line, the total and the form feed.
  ASSERT_EQ(lines.size(), 5u + 2 + 3);
  EXPECT_EQ(lines[5], "ALPHA        " "     $10.00" "        $10.00" + kZeroColumn + kZeroColumn +
                          kZeroColumn + kZeroColumn);
  EXPECT_EQ(lines[6].substr(0, 13), "OMEGA        ");
  EXPECT_EQ(lines[8], "TOTAL:       " "     $12.50" "        $12.50" + kZeroColumn + kZeroColumn +
                          kZeroColumn + kZeroColumn);
}

TEST(TrialBalance, PeriodsWithoutDatesAreLabelledWithDashes) {
  TestBench bench;
  // The empty braces zero every date, and a zero date is what prints as dashes. Slot 3 then gets
  // its date at index 2.
  Practice spec{3, {}, {owing("ALPHA", 1)}, 'S'};
  spec.dates[2] = {5, 1, 87};  // the current slot only
  test::writePractice(bench, spec);
  runReport(bench);
  Lines lines = test::textLines(bench.drives, "ACME.AGG");
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[3], heading("05-01-87      --------      --------      --------")[3]);
}

TEST(TrialBalance, SlotZeroIsTakenAsSlotOne) {
  TestBench bench;
  Practice spec{1, fourPeriods(), {owing("ALPHA", 7)}, 'S'};
  test::writePractice(bench, spec);
  // This must follow writePractice, since it replaces the header written there for slot 1 with one
  // whose slot is 0. The client's record stays laid out for slot 1, so the amount lands in the
  // current column only if 0 is read as 1.
  AgeingFile(bench.files, "B", "ACME").writeHeader(AgeingHeader{4, 1, 0});
  runReport(bench);
  Lines lines = test::textLines(bench.drives, "ACME.AGG");
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[3], heading(kFourLabels)[3]);
  EXPECT_EQ(lines[5].substr(13, 25), "      $7.00         $7.00");
}

// 92 clients: 45 on page 1, 46 on page 2 and 1 on page 3 before the totals.
TEST(TrialBalance, FortyFiveLinesOnTheFirstPageAndFortySixOnTheNext) {
  TestBench bench;
  Practice spec{1, fourPeriods(), {}, 'S'};
  // Numbering from 101 keeps every name at three digits, so text order equals number order; C10
  // would otherwise sort before C2.
  for (int i = 1; i <= 92; ++i) spec.clients.push_back(owing("C" + std::to_string(100 + i), 1));
  test::writePractice(bench, spec);
  runReport(bench);
  Lines lines = test::textLines(bench.drives, "ACME.AGG");
  const Lines foot1 = {" ", std::string(42, ' ') + " 1 ", "\f"};
  const Lines foot2 = {" ", std::string(42, ' ') + " 2 ", "\f"};
  // Two full pages of heading, clients and a three-line foot, then a last page of heading, one
  // client and the three closing lines, which carry no page number.
  ASSERT_EQ(lines.size(), 5u + 45 + 3 + 5 + 46 + 3 + 5 + 1 + 3);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5), heading(kFourLabels));
  EXPECT_EQ(lines[49].substr(0, 4), "C145");
  EXPECT_EQ(Lines(lines.begin() + 50, lines.begin() + 53), foot1);
  EXPECT_EQ(Lines(lines.begin() + 53, lines.begin() + 58), heading(kFourLabels));
  EXPECT_EQ(lines[58].substr(0, 4), "C146");
  EXPECT_EQ(lines[103].substr(0, 4), "C191");
  EXPECT_EQ(Lines(lines.begin() + 104, lines.begin() + 107), foot2);
  EXPECT_EQ(lines[112].substr(0, 4), "C192");
  EXPECT_EQ(lines[113], " ");
  // The total covers all pages, 92 clients at 1.00, and not just the one client on the last page.
  EXPECT_EQ(lines[114].substr(0, 24), "TOTAL:            $92.00");
  EXPECT_EQ(lines[115], "\f");
}

// Sixty clients run past the first page, so totals, line count and page number have all moved on
// when the second report begins. An equal file shows that each was reset and that the old print
// file was replaced, not added to.
TEST(TrialBalance, SecondReportInTheSameRunStartsFromZero) {
  TestBench once;
  Practice spec{1, fourPeriods(), {}, 'S'};
  for (int i = 1; i <= 60; ++i) spec.clients.push_back(owing("C" + std::to_string(100 + i), 2));
  test::writePractice(once, spec);
  runReport(once);
  const Lines single = test::textLines(once.drives, "ACME.AGG");

  TestBench twice;
  test::writePractice(twice, spec);
  // After the first report the menu is back, so another RETURN is needed before the name is typed
  // again.
  runReport(twice, "\rACME\r\rACME\rX");
  EXPECT_EQ(test::textLines(twice.drives, "ACME.AGG"), single);
  EXPECT_EQ(single[single.size() - 2].substr(0, 25), "TOTAL:           $120.00 ");
}

// The million is carried through all four periods without a charge, so it is all Prior. It is
// still accepted as an amount, unlike the 12345678.00 in slotThreePractice.
TEST(TrialBalance, AMillionDollarsOverflowsItsFieldWithAPercentSign) {
  TestBench bench;
  Practice spec{1, fourPeriods(), {}, 'S'};
  spec.clients.push_back({"BIG", test::byColumns(1, {{{1000000, 0, 0}, {1000000, 0, 0},
                                                      {1000000, 0, 0}, {1000000, 0, 0}}})});
  test::writePractice(bench, spec);
  runReport(bench);
  Lines lines = test::textLines(bench.drives, "ACME.AGG");
  ASSERT_EQ(lines.size(), 9u);
  // "$1,000,000.00" takes 13 characters in a field of 11, so it prints whole behind a percent
  // sign. That makes 14 characters and moves everything to its right by 3.
  const std::string amounts = "%$1,000,000.00" + kZeroColumn + kZeroColumn + kZeroColumn +
                              kZeroColumn + "   %$1,000,000.00";
  EXPECT_EQ(lines[5], "BIG          " + amounts);
  EXPECT_EQ(lines[7], "TOTAL:       " + amounts);
}

// The keys hold no X because the hand-off ends the run before the menu returns.
TEST(TrialBalance, NameFileOutOfOrderHandsOffToTheSortWithCodeFour) {
  TestBench bench;
  Practice spec{1, fourPeriods(), {owing("ZED", 5), owing("ALPHA", 5)}, 'U'};
  test::writePractice(bench, spec);
  bench.keys.type("\rACME\r");
  ProgramEnd end = bench.run<AgeingTrialBalance>();
  EXPECT_EQ(end.next, "ZORPSORT");
  HandOff handOff = readHandOff(bench.files);
  EXPECT_EQ(handOff.name, "ACME");
  EXPECT_EQ(handOff.code, 4);
  // The heading is written before the order of the names is found wrong, so the print file is left
  // with the heading alone.
  EXPECT_EQ(test::textLines(bench.drives, "ACME.AGG"), heading(kFourLabels));
  EXPECT_TRUE(bench.saw(kCol15 + "--- YOUR NAME FILE IS NOT IN ORDER ---"));
}

TEST(TrialBalance, BadRecordsReadAsZeroAndNeverStopTheReport) {
  TestBench bench;
  Practice spec{1, fourPeriods(), {}, 'S'};
  // The third member, where given, sets the client's record number in place of the usual one. HUGE
  // would come to 1e20 if its amounts were merely added, so its missing line shows that they were
  // taken as 0.
  spec.clients = {owing("ALPHA", 3),
                  {"BEYOND", BalanceRecord{}, 900},          // past the end of the file
                  {"HEADER", BalanceRecord{}, 1},            // the header record
                  {"HUGE", test::byColumns(1, {{{1e30, -1e30, 1e20}, {}, {}, {}}})},
                  {"NONE", BalanceRecord{}, -1},
                  owing("OMEGA", 4)};
  test::writePractice(bench, spec);
  // The file ends behind OMEGA's record 8: record 900 is not in it at all.
  std::string ageing = bench.drives.read('B', "ACME.AGE");
  // Guards the cut below: unless the file is longer than eight records, cutting it would change
  // nothing and BEYOND would not be tested.
  ASSERT_GT(ageing.size(), 8u * kAgeingRecordLength);
  bench.drives.write('B', "ACME.AGE", ageing.substr(0, 8 * kAgeingRecordLength));
  runReport(bench);
  Lines lines = test::textLines(bench.drives, "ACME.AGG");
  ASSERT_EQ(lines.size(), 5u + 2 + 3);
  EXPECT_EQ(lines[5].substr(0, 5), "ALPHA");
  EXPECT_EQ(lines[6].substr(0, 5), "OMEGA");
  EXPECT_EQ(lines[8].substr(0, 24), "TOTAL:             $7.00");
}

// A billing name typed with a blank is stored with a code-0 byte; the client
// line holds the 12 bytes as stored.
TEST(TrialBalance, BillingNameIsWrittenAsStoredWithItsCodeZeroByte) {
  TestBench bench;
  // The length is given because a plain literal would end at the zero byte and lose the C.
  const std::string name("AB\0C", 4);
  Practice spec{1, fourPeriods(), {owing(name, 6)}, 'S'};
  test::writePractice(bench, spec);
  runReport(bench);
  Lines lines = test::textLines(bench.drives, "ACME.AGG");
  ASSERT_GE(lines.size(), 6u);
  // Four stored bytes and 8 blanks make the 12-byte name, then one blank and the 11-character
  // total: 24 in all. The zero byte counts as one character and is not turned into a blank.
  EXPECT_EQ(lines[5].substr(0, 24), name + std::string(8, ' ') + " " + "      $6.00");
}

// Without a terminal each completed screen line goes to standard output: the
// progress of a long report keeps every client's lines.
TEST(TrialBalance, PlainOutputKeepsTheProgressLinesOfEveryClient) {
  TestBench bench;
  Practice spec{1, fourPeriods(), {}, 'S'};
  for (int i = 1; i <= 120; ++i) spec.clients.push_back(owing("C" + std::to_string(100 + i), 1));
  test::writePractice(bench, spec);
  bench.keys.type("\rACME\rX");
  int marks = 0, names = 0;
  for (const std::string& line : bench.runOnPlainOutput<AgeingTrialBalance>()) {
    marks += line == "_";
    // The exact length of 18, 14 blanks and a four-character name, keeps out longer screen texts
    // that also begin with C at column 15.
    names += line.size() == 14 + 4 && line.rfind(std::string(14, ' ') + "C", 0) == 0;
  }
  EXPECT_EQ(marks, 120);
  EXPECT_EQ(names, 120);
}

// ZORPAGE seen from a current slot that wraps (3: columns from slots 3, 2, 1
// and 4): credits eating into the oldest columns, amounts cleaned to 0, and
// each amount printed under its own period's label.


const std::string kZero = "         $0.00";

Practice slotThreePractice() {
  Practice spec;
  // Slot 3 is the current one, so the periods go back through indexes 2, 1 and 0 and then wrap to
  // 3 for the oldest.
  spec.slot = 3;
  spec.dates[2] = {3, 31, 87};
  spec.dates[1] = {2, 28, 87};
  spec.dates[0] = {1, 31, 87};
  spec.dates[3] = {12, 31, 86};
  // Oldest to newest: 20.00 brought in, 30.00 charged; 40.00 charged, 25.00
  // paid; 10.00 charged (and 0.004 paid); 50.004 charged, 50.00 paid. Owing
  // 75.00: the 75.00 of credits take prior, the oldest column, and 25.00 of
  // the 40.00, so 50.00 / 10.00 / 15.00 / 0 / 0 remain.
  spec.clients.push_back({"EATEN", test::byColumns(3, {{{75, 50.004, -50},
                                                         {65, 10, -0.004},
                                                         {50, 40, -25},
                                                         {20, 30, 0}}})});
  // 12345678.00 charged now is taken as 0: the 5.00 of the period before stays.
  spec.clients.push_back(
      {"HUGE", test::byColumns(3, {{{5, 12345678, 0}, {0, 5, 0}, {}, {}}})});
  return spec;
}

TEST(TrialBalanceWrappingSlot, CreditsEatTheOldestColumnsSeenFromAWrappingSlot) {
  TestBench bench;
  test::writePractice(bench, slotThreePractice());
  bench.keys.type("\rACME\rX");
  EXPECT_EQ(bench.run<AgeingTrialBalance>().status, 0);
  const Lines expected = {
      " ",
      std::string(17, ' ') + "Accounts Receivable Ageing Trial Balance",
      " ",
      std::string(12, ' ') + "     Total Due    03-31-87      02-28-87      01-31-87      " +
          "12-31-86        Prior",
      " ",
      "EATEN        " "     $75.00" "        $50.00" "        $10.00" "        $15.00" + kZero +
          kZero,
      "HUGE         " "      $5.00" + kZero + "         $5.00" + kZero + kZero + kZero,
      " ",
      "TOTAL:       " "     $80.00" "        $50.00" "        $15.00" "        $15.00" + kZero +
          kZero,
      "\f",
  };
  EXPECT_EQ(test::textLines(bench.drives, "ACME.AGG"), expected);
}

}  // namespace
}  // namespace zorp
