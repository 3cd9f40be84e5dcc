// ZORPIN's fix procedure: the entry number from the reply or asked, its
// checks, the display, every change key, erase and restore, stepping to the
// neighbours, and the changed-entry print.
#include "tests/entry/entry_scenario.h"

#include "datafiles/bill_file.h"
#include "tests/support/bill_fixture.h"

namespace zorp::test {
namespace {

// Drives the entry program with scripted keys and checks its fix procedure by what reaches the
// screen, the printer and the bill file. Most tests start from the five SMITH entries and read the
// stored records back through BillFile. Where the state after one more key matters, a second run
// starts from oldBills and works on the file the first run left, so the order of the runs counts.
class FixEntries : public EntryScenario {
 protected:
  // Five entries for SMITH (2 to 6): 1LTR to 4LTR, then 150PY/; entry 3
  // (2LTR) with the narrative THREE in narrative record 2.
  static std::string fiveEntries() {
    return newBills() + "SMITH\r1LTR\r2LTR\rNTHREE\r3LTR\r4LTR\r150PY/\r\r";
  }
  BillEntry entry(int n) { return BillFile(bench.files, "B:JAN84").readEntry(n); }
};

TEST_F(FixEntries, EntryNumberFromTheReplyOrAskedAndChecked) {
  // The live entries are 2 to 6, so 0, 1, 1.4, 1E9 and 7 give the five refusals counted below, and
  // 6 is then taken.
  run(fiveEntries() + "FIX 5\r" "\r" "0\r1\r1.4\r1E9\r7\r6\r" "\r" "\r" "FIX\r\r" "///\rX");
  EXPECT_EQ(count("              Entry #:  5"), 1);
  EXPECT_EQ(count("              *** UNACCEPTABLE ***"), 5);
  EXPECT_EQ(count("              Entry #:  6"), 1);
  EXPECT_TRUE(saw("  Name: SMITH        |  Date: BLANK |  Amount & Code:  150  PY/"))
      << "a credit's quantity shown positive";
}

TEST_F(FixEntries, ErasingTwiceLeavesTheEntryLive) {
  run(fiveEntries() + "FIX 4\rEYEY\r\r" "FIX 4\rEN\r\r///\rX");
  EXPECT_TRUE(saw("              *** THIS ENTRY HAS BEEN 'ERASED' ***"));
  EXPECT_TRUE(saw("              -- NOT DONE --"));
  EXPECT_EQ(entry(4).number(), 4);
  const std::string live = file("JAN84.BIL");
  // The first run ended with entry 4 live, so a single EY here leaves it erased and the two file
  // images can be compared.
  run(oldBills() + "FIX 4\rEY\r\r///\rX");
  const std::string erased = file("JAN84.BIL");
  // Records are 42 bytes and counted from 1, so entry 4 starts at offset 3 * 42 = 126, and its
  // first two bytes hold the number, negated by the erase.
  EXPECT_EQ(erased.substr(3 * 42, 2), int16Bytes(-4));
  EXPECT_EQ(erased.substr(0, 3 * 42), live.substr(0, 3 * 42));
  EXPECT_EQ(erased.substr(3 * 42 + 2), live.substr(3 * 42 + 2)) << "only the sign changes";
}

TEST_F(FixEntries, NarrativeErasedAndRestored) {
  run(fiveEntries() + "FIX 3\rNE\r\r\r" "FIX 3\rNE\r\r\r///\rX");
  EXPECT_EQ(count("  Narr.: THREE"), 2) << "before the erase and after the restore";
  EXPECT_EQ(entry(3).narrative(), 2);
  // The first run erased and restored, so one more NE turns the link from 2 to -2; the text in
  // record 2 has to survive for a restore to find it.
  run(oldBills() + "FIX 3\rNE\r\r\r///\rX");
  EXPECT_EQ(entry(3).narrative(), -2);
  EXPECT_EQ(BillFile(bench.files, "B:JAN84").readNarrative(2).substr(0, 5), "THREE");
}

TEST_F(FixEntries, NewNarrativesNeverShareARecord) {
  // Entry 2 gets a narrative in the fix procedure (record 3); the next saved
  // entry's narrative goes to record 4.
  run(fiveEntries() + "FIX 2\rNADDED\r\r\r" "SMITH\rNLATER\r6LTR\r\r///\rX");
  BillFile bill(bench.files, "B:JAN84");
  EXPECT_EQ(bill.readEntry(2).narrative(), 3);
  EXPECT_EQ(bill.readEntry(7).narrative(), 4);
  EXPECT_EQ(bill.readNarrative(3).substr(0, 5), "ADDED");
  EXPECT_EQ(bill.readNarrative(4).substr(0, 5), "LATER");
  EXPECT_EQ(bill.lastNarrative(), 4);
}

TEST_F(FixEntries, NameDateAmountAndDollarsChanged) {
  CodeTable version2 = entryTable();
  version2[0].rate = "50";
  saveCodeTable(*bench.posix, "B", "ACME", '2', version2);
  setRateVersion(3, '2');  // JONES
  run(fiveEntries() + "FIX 2\rBNOBODY\rBJONES\rD8-20-83\rA3LTR\r\r\r" "FIX 3\r$12.345\r\r\r///\rX");
  EXPECT_TRUE(saw("  Sorry, That's A New Name & You Can't Add a New Name Here"));
  BillEntry changed = entry(2);
  EXPECT_EQ(changed.name(), key12("JONES"));
  EXPECT_EQ(changed.date(), "83-08-20");
  EXPECT_EQ(changed.quantity(), 3);
  // 3 units at JONES's rate of 50 make 150; at the 40 a unit that SMITH pays it would be 120.
  EXPECT_EQ(changed.dollars(), 150) << "priced from JONES's version 2";
  EXPECT_DOUBLE_EQ(entry(3).dollars(), 12.345) << "typed dollars stay unrounded";
}

TEST_F(FixEntries, StepsThroughNeighboursAndStopsAtTheEnds) {
  // Entry 2 is the lowest, so P meets the bottom end; the blanks then step upwards past entry 6 to
  // the missing 7.
  run(fiveEntries() + "FIX 2\rP  " "    \r" "\r///\rX");
  EXPECT_TRUE(saw("              *** BOTTOM END REACHED ***"));
  EXPECT_TRUE(saw("*** ENTRY  7  NOT FOUND ***"));
  EXPECT_EQ(count("              Entry #:  6"), 1);
}

TEST_F(FixEntries, ChangedEntriesAlonePrintAgain) {
  // The blank after FIX 2 steps on to entry 3, so $7 changes that one and entry 2 stays as it was.
  run("\rACME\rYC\rNB" "JAN84\r8-1-83\r8-31-83\r" "SMITH\r1LTR\r2LTR\r\r" "FIX 2\r $7\r\r\r///\rX");
  const std::string& printed = bench.printer.received();
  EXPECT_EQ(printed.find("Below Is Changed Entry  2"), std::string::npos) << "entry 2 was only looked at";
  EXPECT_NE(printed.find("              Below Is Changed Entry  3 \r\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("  Dollars Charged:       $7.00\r\n"), std::string::npos) << printed;
}

}  // namespace
}  // namespace zorp::test
