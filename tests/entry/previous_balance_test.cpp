// ZORPIN previous balances: the bill's period slot and its label, the first
// bill on a new ageing file, the previous balance screen with its three
// figures, the carry-forward, too old bills, allocation and the printed line.
#include "tests/entry/entry_scenario.h"

namespace zorp::test {
namespace {

// Checks which ageing slot a bill's closing date selects, how the balance screen shows and changes
// that slot, and how its total due carries into the next slot. Most tests seed the ageing file
// with writeTwoPeriods, run scripted keys, then read the records or the raw file back. Total due
// is start plus charges plus credits, with credits held as negative numbers. A bill closing before
// slot 1's date has no slot, and its run must store no balance figures.
class PreviousBalance : public EntryScenario {
 protected:
  // Slot 2 current: slot 1 ends 8-31-83, slot 2 9-30-83. SMITH (record 4)
  // has balance record 5 with figures in both slots.
  void writeTwoPeriods() {
    AgeingFile ageing(bench.files, "B", "ACME");
    // Last record 5, 3 records in use, slot 2 current; the next client to need a balance record
    // therefore gets record 6.
    ageing.writeHeader(AgeingHeader{5, 3, 2});
    ageing.writeDate(1, 8, 31, 83);
    ageing.writeDate(2, 9, 30, 83);
    BalanceRecord smith;
    // The order is start, charges, credits: 10 + 20 - 5 = 25, which is also slot 2's start below,
    // so the seeded slots agree with each other.
    smith.slot(1) = SlotFigures{10, 20, -5};
    smith.slot(2) = SlotFigures{25, 7, 0};
    ageing.writeBalance(5, smith);
  }
  BalanceRecord balanceOf(int record) { return AgeingFile(bench.files, "B", "ACME").readBalance(record); }
};

TEST_F(PreviousBalance, FirstBillOnANewAgeingFileDatesSlotOne) {
  // Must come before the run, so that the program finds no ageing file and has to set one up.
  bench.posix->remove("B:ACME.AGE");
  run(newBills() + "SMITH\rP\r\r///\rX");
  EXPECT_TRUE(saw("              Please Wait -- Housekeeping"));
  PeriodDates dates = AgeingFile(bench.files, "B", "ACME").readDates();
  // The dates are indexed from 0, unlike slot(1), so dates[0] belongs to slot 1.
  EXPECT_EQ(dates[0].month, 8);
  EXPECT_EQ(dates[0].day, 31);
  EXPECT_EQ(dates[0].year, 83);
  EXPECT_TRUE(saw("              Client: SMITH       For Period Ending 8-31-83")) << transcriptText();
}

TEST_F(PreviousBalance, ScreenShowsTheBillSlotAndCarriesForward) {
  writeTwoPeriods();
  // 08-31-83 with its leading zero is slot 1; its start balance becomes 100.
  run(newBills("AUG83", "08-01-83", "08-31-83") + "SMITH\rP1100\r\r\r///\rX");
  EXPECT_TRUE(saw("              Client: SMITH       For Period Ending 8-31-83"));
  EXPECT_TRUE(saw("              1)    Balance Owed Prior To 8-31-83  Bill:        10.00"));
  EXPECT_TRUE(saw("              2)  - Total Credits Shown On 8-31-83  Bill:       -5.00"));
  EXPECT_TRUE(saw("              3)  + Total Charges Shown On 8-31-83  Bill:       20.00"));
  EXPECT_TRUE(saw("                  = Total Due At The End Of 8-31-83 :           25.00"));
  BalanceRecord after = balanceOf(5);
  EXPECT_EQ(after.slot(1).start, 100);
  // 100 + 20 - 5 = 115: the typed start replaces the 10 while slot 1's charges and credits stay.
  EXPECT_EQ(after.slot(2).start, 115) << "slot 2 starts with slot 1's new total due";
  EXPECT_EQ(after.slot(2).charges, 7);
  EXPECT_TRUE(saw("              Previous Balance For SMITH            $115.00")) << transcriptText();
}

TEST_F(PreviousBalance, CreditsAreStoredNegativeTypedEitherWay) {
  for (const char* typed : {"50", "-50"}) {
    // Seeded afresh on each pass; otherwise the -50 stored by the first would let the second
    // succeed without storing anything.
    writeTwoPeriods();
    // The 2 after P picks the credits line and the rest is the figure, so the keys are P250 and
    // then P2-50.
    run(newBills("SEP83", "9-1-83", "9-30-83") + "SMITH\rP2" + typed + "\r\r\r///\rX");
    EXPECT_EQ(balanceOf(5).slot(2).credits, -50) << typed;
    // Both bill files go, so that newBills can create SEP83 again on the next pass.
    bench.posix->remove("B:SEP83.BIL");
    bench.posix->remove("B:SEP83.DSC");
  }
}

TEST_F(PreviousBalance, TooOldBillShowsNeitherFiguresNorStoresThem) {
  writeTwoPeriods();
  // Taken after seeding and before the run, so the comparison covers every byte the program could
  // have changed.
  std::string before = file("ACME.AGE");
  run(newBills("JUL83", "7-1-83", "7-31-83") + "SMITH\rP\r///\rX");
  EXPECT_TRUE(saw("              *** DATA TOO OLD! PREVIOUS BALANCE NO LONGER ON FILE ***")) << transcriptText();
  EXPECT_FALSE(saw("                 Type 1, 2 or 3 To Change"));
  EXPECT_EQ(file("ACME.AGE"), before);
}

TEST_F(PreviousBalance, NewClientOnATooOldBillGetsNoBalance) {
  writeTwoPeriods();
  run(newBills("JUL83", "7-1-83", "7-31-83") + "BROWN\rA\r" "7120\r" "X\r///\rX");
  EXPECT_TRUE(saw("              *** CAN'T ADD PREVIOUS BALANCE -- DATA TOO OLD ***"));
  // Record 6 follows the seeded last record 5 and is where BROWN's balance would go.
  EXPECT_EQ(balanceOf(6).slot(2).start, 0);
}

TEST_F(PreviousBalance, ClientsWithoutBalanceRecordsGetOneEach) {
  // These names carry no ageing record number, so each client is given one when its balance is
  // first asked for: JONES 6, then SMITH 7.
  test::writeNames(bench.files, "B:ACME.KEY",
                   {NameRecord{billingKey("JONES"), 2}, NameRecord{billingKey("SMITH"), 3}});
  run(newBills() + "JONES\rP130\r\r\rSMITH\rP\r\r///\rX");
  AgeingFile ageing(bench.files, "B", "ACME");
  EXPECT_EQ(ageing.readHeader().inUse, 5) << "two records more than the 3 in use";
  EXPECT_EQ(ageing.readHeader().lastRecord, 7);
  NameFile names(bench.files, "B:ACME.KEY");
  EXPECT_EQ(names.read(2).ageingRecord, 6);
  EXPECT_EQ(names.read(3).ageingRecord, 7);
  EXPECT_EQ(ageing.readBalance(6).slot(1).start, 30);
}

TEST_F(PreviousBalance, PrintedCopyGetsTheNewPreviousBalance) {
  writeTwoPeriods();
  // The bill closes on slot 2's date, so the printed balance is that slot's total due: 25 + 7 + 0
  // = 32.
  run("\rACME\rYC\rNB" "SEP83\r9-1-83\r9-30-83\r" "SMITH\rP\r\r///\rX");
  EXPECT_NE(bench.printer.received().find("              NEW PREVIOUS BALANCE FOR SMITH             $32.00\r\n"),
            std::string::npos)
      << bench.printer.received();
}

TEST_F(PreviousBalance, AgeingFileWithBalancesButNoHeaderIsKept) {
  AgeingFile ageing(bench.files, "B", "ACME");
  // The header counts no records although record 4 holds 75, so a zero header alone must not make
  // the program set the file up anew.
  ageing.writeHeader(AgeingHeader{0, 0, 1});
  BalanceRecord held;
  held.slot(1).start = 75;
  ageing.writeBalance(4, held);
  std::string before = file("ACME.AGE");
  run(newBills() + "X");
  EXPECT_FALSE(saw("              Please Wait -- Housekeeping"));
  EXPECT_EQ(file("ACME.AGE"), before);
}

}  // namespace
}  // namespace zorp::test
