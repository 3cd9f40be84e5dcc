// ZORPIN's entry loop: the amount and code line and its pricing, dates and
// their period check, narratives, continue, erase, saving with the end marker
// and the header every eleventh entry, and the end of data entry.
#include "tests/entry/entry_scenario.h"

#include "datafiles/bill_file.h"
#include "tests/support/bill_fixture.h"

namespace zorp::test {
namespace {

using EntryLoop = EntryScenario;

// The entry record saved as record n of B:JAN84.BIL.
std::string savedRecord(const std::string& bill, int n) { return bill.substr((n - 1) * 42, 42); }

// One typed amount and code line with the quantity and dollars that its saved entry must hold; the
// line also labels a failing check.
struct Priced {
  const char* line;
  double quantity;
  double dollars;
};

// Worked cases: 2.5 at 40 gives 100, while 2.5 minutes at 40 an hour is 2.5 / 60 * 40 = 1.666...,
// stored as 1.67.
TEST_F(EntryLoop, AmountAndCodeArePricedFromVersionZero) {
  const Priced cases[] = {
      {"2.5LTR", 2.5, 100},    // rate 40, factor 1
      {"2.5MIN", 2.5, 1.67},   // rate 40 per hour, quantity in minutes
      {"150PY/", -150, -150},  // a credit code
      {"1FEE", 1, 12.35},      // factor 0 taken as 1; 12.345 rounded away from zero
      {"-1FEE", -1, -12.35},
  };
  for (const Priced& c : cases) {
    // The first RETURN ends the amount line, the second saves the entry and goes back to the name
    // prompt, "///" ends data entry and X leaves from the opening menu.
    run(newBills() + "SMITH\r" + c.line + "\r\r///\rX");
    BillFile bill(bench.files, "B:JAN84");
    BillEntry entry = bill.readEntry(2);
    EXPECT_EQ(entry.quantity(), c.quantity) << c.line;
    EXPECT_DOUBLE_EQ(entry.dollars(), c.dollars) << c.line;
    // The file is closed and both bill files are removed so that the next case can create JAN84
    // again: an existing name would be refused, and the entry would not be number 2.
    bill.close();
    bench.posix->remove("B:JAN84.BIL");
    bench.posix->remove("B:JAN84.DSC");
  }
}

// The entry screen of a dated, narrated and priced entry, line by line, and
// the message when RETURN saves it.
TEST_F(EntryLoop, EntryScreenAndSavedMessageLineByLine) {
  run(newBills() + "SMITH\rD8-15-83\rNFIRST LINE\r2.5LTR\r\r///\rX");
  const std::string col29(28, ' ');
  const std::vector<std::string> expected = {
      "",
      "",
      "    Entry #:    2",
      "    Name:       SMITH",
      "    Amt & Code: 2.5LTR",
      "    Date:       8-15-83",
      "    Dollars:    $100.00",
      "    Narrative:  FIRST LINE",
      "",
      "",
      col29 + "    BILLING DATA?",
      col29 + "    RETURN  For Another Name",
      col29 + "      ?     For Instructions",
      "",
      "              Entry:",  // the save's blank line starts over the underline
      "   ----------Previous Entry Saved As Entry # 2  ----------",
      "",
  };
  // Trailing blanks are dropped from the shown lines because the expected ones are written without
  // them; leading blanks stay, so the columns are still checked.
  std::vector<std::string> lines;
  for (std::string line : bench.transcript()) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  // The search wants the expected lines as one unbroken run, so an extra or missing blank line
  // fails the test as well.
  auto found = std::search(lines.begin(), lines.end(), expected.begin(), expected.end());
  EXPECT_NE(found, lines.end()) << transcriptText();
}

TEST_F(EntryLoop, EntriesAreStoredByteForByte) {
  // 150PY/ finds an amount already in the entry, so entry 2 is saved and entry 3 begins. JONES
  // gets a date but no amount, and RETURN then saves nothing.
  run(newBills() + "SMITH\rD8-15-83\r2.5LTR\rNFIRST LINE\r" "150PY/\r\r"
      "JONES\rD8-5-83\r\r///\rX");
  std::string bill = file("JAN84.BIL");
  // Four records of 42 bytes: the header, entries 2 and 3, and the end marker.
  ASSERT_EQ(bill.size(), 4u * 42);
  // The header counts up to the last entry, 3; the end marker in record 4 is not counted.
  EXPECT_EQ(bill.substr(0, 2), int16Bytes(3));
  EXPECT_EQ(savedRecord(bill, 2),
            entryRecord(OldEntry{2, "SMITH", 1, 2, "83-08-15", 2.5, 100}));
  EXPECT_EQ(savedRecord(bill, 3),
            entryRecord(OldEntry{3, "SMITH", 2, 0, "99|99|99", -150, -150}))
      << "the date went with the first entry";
  // The marker has its own number and a name of bars, but repeats the quantity, dollars and blank
  // date of entry 3, the last one saved.
  std::string marker = entryRecord(OldEntry{-100, "||||||||.|||", 0, 0, "99|99|99", -150, -150});
  marker[40] = 26;
  marker[41] = 32;
  EXPECT_EQ(savedRecord(bill, 4), marker);
  EXPECT_EQ(file("JAN84.DSC"), narrativeFile({"FIRST LINE"}));
  EXPECT_EQ(file("FILEDATE").substr(52, 26), "B:JAN84   8-1-83  8-31-83 ");
}

TEST_F(EntryLoop, AnEmptyLineIsDroppedAndLinesOf18AreTooLong) {
  // 14 digits and LTR make 17 characters, the longest line taken; one more digit makes 18.
  run(newBills() + "SMITH\r2\r" "12345678901234LTR\r\r" "SMITH\r123456789012345LTR\r\r///\rX");
  EXPECT_EQ(count("              *** Deleted ***"), 1) << transcriptText();
  EXPECT_TRUE(saw("              *** TOO LONG ***"));
  BillFile bill(bench.files, "B:JAN84");
  EXPECT_EQ(bill.lastEntry(), 2) << "the 17 characters saved, the 18 refused";
  // An exact comparison works here because a whole number of 14 digits lies below 2^53 and fits a
  // double without rounding.
  EXPECT_EQ(bill.readEntry(2).quantity(), 12345678901234.0);
}

TEST_F(EntryLoop, UnknownCodesAndAmountsTooLargeAreRefused) {
  // 1E999 is beyond the range of a double, 1E30 is not. A refused line leaves SMITH's entry open,
  // so the next line typed still belongs to it and becomes entry 2.
  run(newBills() + "SMITH\r5XYZ\r" "1E999LTR\r" "1E30LTR\r" "\r///\rX");
  EXPECT_TRUE(saw("              --- CODE NOT FOUND ---"));
  EXPECT_EQ(count("              --- AMOUNT TOO LARGE ---"), 1);
  BillFile bill(bench.files, "B:JAN84");
  EXPECT_EQ(bill.lastEntry(), 2);
  EXPECT_EQ(bill.readEntry(2).quantity(), 1e30);
}

TEST_F(EntryLoop, DatesOfThePeriodAcrossTheYearEnd) {
  // 3-1-84 is one day past the end of the period. The date question then comes again, so 12-15-83
  // is typed without a D. 1-5-84 passes although its month is smaller than the starting month,
  // since the year counts first.
  run(newBills("DEC83", "11-1-83", "2-29-84") + "SMITH\rD3-1-84\r12-15-83\r1LTR\r" "D1-5-84\r1LTR\r"
      "D08-5-83\r\r" "\r///\rX");
  EXPECT_EQ(count("              *** WRONG DATE ***"), 2);
  BillFile bill(bench.files, "B:DEC83");
  EXPECT_EQ(bill.readEntry(2).date(), "83-12-15");
  EXPECT_EQ(bill.readEntry(3).date(), "84-01-05");
}

TEST_F(EntryLoop, OneDigitDayAfterTwoDigitMonthIsStoredAsItsNumbersSay) {
  // The stored date has the year first and two digits for each number, so the day 5 must gain a
  // zero whatever the width of the month typed before it.
  run(newBills() + "SMITH\rD08-5-83\r1LTR\r\r///\rX");
  EXPECT_EQ(BillFile(bench.files, "B:JAN84").readEntry(2).date(), "83-08-05");
}

TEST_F(EntryLoop, ANewDateOrNarrativeStartsTheNextEntry) {
  // Once an entry has its amount, the next D, N or amount saves it and opens another: D8-2-83
  // saves entry 2, NTWO saves 3, 4LTR saves 4 and the last RETURN saves 5. NONE is the key N
  // followed by the text ONE.
  run(newBills() + "SMITH\rD8-1-83\r1LTR\rD8-2-83\r" "NONE\r2LTR\rNTWO\r" "3LTR\r4LTR\r\r///\rX");
  BillFile bill(bench.files, "B:JAN84");
  ASSERT_EQ(bill.lastEntry(), 5);
  EXPECT_EQ(bill.readEntry(2).date(), "83-08-01");
  EXPECT_EQ(bill.readEntry(3).date(), "83-08-02");  // dated, narrated, then a new narrative
  EXPECT_EQ(bill.readNarrative(bill.readEntry(3).narrative()).substr(0, 3), "ONE");
  EXPECT_EQ(bill.readEntry(3).quantity(), 2);
  EXPECT_EQ(bill.readEntry(4).quantity(), 3);
  EXPECT_EQ(bill.readNarrative(bill.readEntry(4).narrative()).substr(0, 3), "TWO");
  EXPECT_EQ(bill.readEntry(5).quantity(), 4);
  EXPECT_EQ(bill.readEntry(5).date(), "99|99|99") << "the second of two amounts goes alone";
  EXPECT_EQ(bill.readEntry(5).narrative(), 0);
}

TEST_F(EntryLoop, SameDateAfterErasingItIsUnacceptable) {
  // The E typed at the date question erases the date, so S has no date left to repeat.
  run(newBills() + "SMITH\rD8-15-83\rDE\rS" "\r///\rX");
  EXPECT_TRUE(saw("              Entry:         *** UNACCEPTABLE ***")) << transcriptText();
  // The second run uses another bill file name because JAN84 already exists and would be refused
  // as new.
  run(newBills("FEB84") + "SMITH\rD8-15-83\r1LTR\rS1LTR\r\r///\rX");
  BillFile bill(bench.files, "B:FEB84");
  EXPECT_EQ(bill.readEntry(3).date(), "83-08-15") << "S applies the last date";
}

TEST_F(EntryLoop, ContinueCarriesDateAndCodeToANewEntry) {
  run(newBills() + "SMITH\rD8-15-83\r2LTR\rNFIRST\rCSECOND\r\r///\rX");
  BillFile bill(bench.files, "B:JAN84");
  ASSERT_EQ(bill.lastEntry(), 3);
  BillEntry follow = bill.readEntry(3);
  // Only the code is carried over, with quantity and dollars at 0, so continuing a narrative does
  // not bill the 2LTR twice.
  EXPECT_EQ(follow.code(), 1);
  EXPECT_EQ(follow.quantity(), 0);
  EXPECT_EQ(follow.dollars(), 0);
  EXPECT_EQ(follow.date(), "83-08-15");
  EXPECT_EQ(bill.readNarrative(follow.narrative()).substr(0, 6), "SECOND");
  EXPECT_TRUE(saw("    Amt & Code: 0LTR"));
}

TEST_F(EntryLoop, EraseDropsTheAmountButKeepsDateAndNarrative) {
  // E acts at once without RETURN, so the 3 after it already starts the new amount. The entry
  // keeps its number, 2.
  run(newBills() + "SMITH\rD8-15-83\rNKEPT\r2LTR\rE" "3LTR\r\r///\rX");
  BillFile bill(bench.files, "B:JAN84");
  ASSERT_EQ(bill.lastEntry(), 2);
  EXPECT_EQ(bill.readEntry(2).quantity(), 3);
  EXPECT_EQ(bill.readEntry(2).date(), "83-08-15");
  EXPECT_EQ(bill.readNarrative(2).substr(0, 4), "KEPT");
}

TEST_F(EntryLoop, TheEleventhEntryRewritesTheHeader) {
  std::string keys = newBills() + "SMITH\r";
  // Each amount saves the one before it, so 12 amounts save 11 entries, numbers 2 to 12; the
  // twelfth is still open when the keys run out.
  for (int i = 1; i <= 12; ++i) keys += std::to_string(i) + "LTR\r";
  ProgramEnd end = run(keys);  // the script ends before RETURN and "///"
  EXPECT_EQ(end.next, "<script used up>");
  BillFile bill(bench.files, "B:JAN84");
  EXPECT_EQ(bill.readEntry(12).number(), 12);
  // The end marker stands right behind the last saved entry, where the open one would have gone.
  EXPECT_EQ(bill.readEntry(13).number(), -100);
}

TEST_F(EntryLoop, ARunEndedWithoutTheEndStillCountsItsEntries) {
  // 3LTR is never saved, as no key follows it: entries 2 and 3 are all that the header may count.
  run(newBills() + "SMITH\r1LTR\r2LTR\r3LTR\r");
  EXPECT_EQ(BillFile(bench.files, "B:JAN84").lastEntry(), 3) << "the header of what was saved";
}

TEST_F(EntryLoop, EntriesAfterTheHeaderAreFoundAgain) {
  // Saves entries 2 to 4 and puts the end marker in record 5.
  run(newBills() + "SMITH\r1LTR\r2LTR\r3LTR\r\r///\rX");
  {
    // The block ends this BillFile before the program opens the same file.
    BillFile bill(bench.files, "B:JAN84");
    bill.setLastEntry(2);  // as if the run had stopped before its last header write
  }
  // With the header at 2, entries 3 and 4 are found up to the end marker, so the new amount
  // becomes entry 5 and overwrites neither.
  run(oldBills() + "SMITH\r4LTR\r\r///\rX");
  EXPECT_TRUE(saw("              ***  2 ENTRIES SAVED AFTER THE LAST HEADER WERE FOUND AGAIN ***"));
  BillFile bill(bench.files, "B:JAN84");
  EXPECT_EQ(bill.lastEntry(), 5);
  EXPECT_EQ(bill.readEntry(4).quantity(), 3);
  EXPECT_EQ(bill.readEntry(5).quantity(), 4);
}

TEST_F(EntryLoop, RateVersionOfTheClientPricesFromItsOwnFile) {
  CodeTable version2 = entryTable();
  // LTR is the first code of the table. 2 at the new rate of 50 gives 100; version 0 with its rate
  // of 40 would give 80, so the result shows which file was read.
  version2[0].rate = "50";
  saveCodeTable(*bench.posix, "B", "ACME", '2', version2);
  setRateVersion(4, '2');  // SMITH
  run(newBills() + "SMITH\r2LTR\r\r///\rX");
  EXPECT_EQ(BillFile(bench.files, "B:JAN84").readEntry(2).dollars(), 100) << transcriptText();
}

// The version 0 rates are kept as texts and read as numbers for the amount:
// a rate that reads as 0 prices at 0, and a rate too large to read as a
// number fails only the amount of its own code, as the error line, while the
// other codes of the table are priced as usual.
TEST_F(EntryLoop, RatesThatAreNoPlainNumbers) {
  CodeTable table = entryTable();
  table[1].rate = "A5";      // PY/: reads as 0
  table[4].code = "BIG";
  table[4].rate = "1E999";   // too large for any real
  saveCodeTable(*bench.posix, "B", "ACME", '0', table);
  run(newBills() + "SMITH\r2LTR\r3PY/\r\r///\rX");
  BillFile bill(bench.files, "B:JAN84");
  ASSERT_EQ(bill.lastEntry(), 3) << transcriptText();
  EXPECT_EQ(bill.readEntry(2).dollars(), 80);
  EXPECT_EQ(bill.readEntry(3).dollars(), 0);
  // Closed before the next run opens the same bill file.
  bill.close();
  // After the error line the program is back at the opening menu, so X alone ends the run, and the
  // failed amount adds no entry to the 3 counted.
  run(oldBills() + "SMITH\r1BIG\rX");
  EXPECT_TRUE(saw("              *** ERROR # 6  AT  1010  ***")) << transcriptText();
  EXPECT_EQ(BillFile(bench.files, "B:JAN84").lastEntry(), 3);
}

TEST_F(EntryLoop, AMissingRateFileSavesNothingForThatAmount) {
  setRateVersion(4, '3');  // SMITH
  // The version character is part of the file name, so version 3 looks for ACME3.CDE. "///"
  // follows the amount line directly, without the RETURN that would save an entry.
  run(newBills() + "SMITH\r2LTR\r///\rX");
  EXPECT_TRUE(saw("              *** CAN'T FIND RATE FILE: B:ACME3.CDE"));
  EXPECT_FALSE(BillFile(bench.files, "B:JAN84").exists());
}

TEST_F(EntryLoop, HelpScreenListsTheKeys) {
  // The question mark acts without RETURN; the first RETURN leaves the help screen and the second
  // goes back to the name prompt.
  run(newBills() + "SMITH\r?\r\r///\rX");
  EXPECT_TRUE(saw("              Number Then 3 Letter Code Then RETURN For Billing Entry"));
  EXPECT_TRUE(saw("              RETURN To Continue With Your Entries"));
}

TEST_F(EntryLoop, BillingNamePromptRefusals) {
  // An empty name and one of 13 characters, one more than the 12 of the key, each bring the
  // question back; "///" answers the third.
  run(newBills() + "\r" "ABCDEFGHIJKLM\r" "///\rX");
  EXPECT_EQ(count("              BILLING NAME?"), 3);
  EXPECT_TRUE(saw("              *** TOO LONG ***"));
}

}  // namespace
}  // namespace zorp::test
