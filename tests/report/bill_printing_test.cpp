// ZORPRPTP's bills on the printer: the printed text line by line, pages,
// single sheets, a reprint, names missing from the name file, printer faults.

#include <gtest/gtest.h>

#include <algorithm>

#include "report/report_program.h"
#include "tests/report/report_practice.h"
#include "tests/support/screen_checks.h"

namespace zorp::test {
namespace {

using Lines = std::vector<std::string>;

// Columns count from 1, so column 15 means 14 blanks in front. A column below 1 has no meaning
// here.
std::string col(int column, const std::string& text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}
// Resizing also cuts text longer than the width, so an expected text that is too wide loses its
// end without a word.
std::string padTo(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}
// A description at column 25 and its amount at column 66.
std::string amount(const std::string& text, const std::string& money) {
  // The money strings are 11 characters wide with their leading blanks, so amounts start at column
  // 66 and end at column 76, whatever their size.
  return padTo(col(25, text), 65) + money;
}
// An entry: date, quantity and code, description, and the dollars at column 66.
std::string entry(const std::string& date, const std::string& what, const std::string& description,
                  const std::string& money) {
  // The widths put the date at column 1, quantity and code at column 11 and the description at
  // columns 25 to 54.
  std::string line = padTo(date, 8) + "  " + padTo(what, 12) + "  " + padTo(description, 30);
  if (money.empty()) {
    // An entry without dollars ends at its last printed character. On a line of blanks only, the
    // search gives npos, and adding 1 wraps to 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
  }
  return padTo(line, 65) + money;
}

// Heading lines are centred on 80 columns: 24 characters leave 56 blanks, 28 of them in front, so
// the text starts at column 29. Spacer lines hold one blank and are not empty. The bills below
// copy this constant while they are initialised, so it has to stay above them.
const Lines kHeading = {col(29, "LAW OFFICES OF A. LAWYER"), col(33, "100 COURT STREET"),
                        col(30, "SPRINGFIELD, IL 62701"), " ", col(50, "DATE: 9-30-83"), " "};

Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Heading, address, balance and spacers take 12 lines before the first entry. The entry of
// 09-20-83 has no code, description or dollars and still gets its line. Categories without entries
// print no total, and the form feed closes the page.
const Lines kJonesBill = join({kHeading,
    {col(15, "MARY JONES"), col(15, "4 ELM ROAD"), col(15, "SHELBYVILLE"), " ",
     amount("PREVIOUS BALANCE", "      $0.00"), " ",
     entry("09-06-83", "30 TEL", "TELEPHONE CALLS", "     $30.00"),
     entry("09-20-83", "1", "", ""), " ",
     amount("PROFESSIONAL SERVICES", "     $30.00"), " ",
     amount("NEW BALANCE", "     $30.00"), "\f"}});

// 200.00 - 150.00 + 90.00 + 25.00 + 1.50 (6% of 25.00) + 3.00 (1.5% of 200.00) = 169.50
const Lines kSmithBill = join({kHeading,
    {col(15, "JOHN SMITH"), col(15, "12 MAIN STREET"), col(15, "SPRINGFIELD, IL"),
     col(15, "RE: ESTATE OF H. SMITH"), " ",
     amount("PREVIOUS BALANCE", "    $200.00"), " ",
     entry("09-05-83", "2 LTR", "LETTERS SENT", "     $90.00"), col(25, "LETTERS TO THE COURT"),
     entry("09-10-83", "100 CPY", "COPIES", "     $25.00"),
     entry("09-15-83", "150 PY/", "PAYMENT RECEIVED", "   -$150.00"), col(25, "THANK YOU"), " ",
     amount("PAYMENTS", "   -$150.00"), amount("PROFESSIONAL SERVICES", "     $90.00"),
     amount("COSTS ADVANCED", "     $25.00"), amount("SALES TAX", "      $1.50"),
     amount("FINANCE CHARGE", "      $3.00"), " ",
     amount("NEW BALANCE", "    $169.50"), "\f"}});

// No balance record, no date, and a code whose dollars are not printed.
const Lines kTrustBill = join({kHeading,
    {col(15, "JOHN SMITH"), col(15, "12 MAIN STREET"), col(15, "SPRINGFIELD, IL"), " ",
     amount("PREVIOUS BALANCE", "      $0.00"), " ",
     entry("", "1.5 CNF", "CONFERENCE", ""), col(25, "ESTATE PLANNING"), " ",
     amount("PROFESSIONAL SERVICES", "    $150.00"), " ",
     amount("NEW BALANCE", "    $150.00"), "\f"}});

// Bills of B:SEP83 for `who` on paper `paper`; `whilePrinting` are the keys
// typed while printing (read as the abort key between bills, or the RETURN
// of a change of paper).
ProgramEnd printBills(TestBench& bench, const std::string& paper, const std::string& who,
                      const std::string& whilePrinting = "") {
  // B picks the function and B:SEP83 names the file. The paper is a single key without RETURN,
  // while the name needs one. The next RETURN starts the printing, and the one before X is read
  // after a run that ended normally. A run that fails goes without it, so the tests of printer
  // faults type their own keys.
  bench.keys.type(toFunctionMenu() + "BB:SEP83\r" + paper + who + "\r" + "\r" + whilePrinting +
                  "\rX");
  return bench.run<ReportProgram>();
}

// Joins the practice's files, each behind its name, so one comparison shows a change in any of
// them. A file that is not in the list goes unnoticed.
std::string fileBytes(const TestBench& bench) {
  std::string all;
  for (const char* name : {"ACME.KEY", "ACME.ADD", "ACME.AGE", "SEP83.BIL", "SEP83.DSC", "FILEDATE",
                           "ACME.TOT", "ACME.BHD", "ACME0.CDE", "ACME.TBL"}) {
    all += name + std::string(":") + bench.drives.read('B', name) + "\n";
  }
  return all;
}

TEST(BillPrinting, EveryClientOfTheBillFileGetsItsBillInNameFileOrder) {
  TestBench bench;
  writeReportPractice(bench);
  std::string before = fileBytes(bench);
  // Three bills have two gaps between them, and each gap reads one key. A blank is not the abort
  // key, so printing goes on.
  ProgramEnd end = printBills(bench, "C", "A", "  ");
  EXPECT_EQ(end.next, "");
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(printedLines(bench.printer), join({kJonesBill, kSmithBill, kTrustBill}));
  EXPECT_TRUE(bench.saw(at15("Press  A  To Abort Print")));
  EXPECT_TRUE(bench.saw(at15("*** THESE NAMES ARE NOT IN YOUR NAME FILE: ***")));
  // GHOST has entries in the bill file but no name record. It is listed on the screen and adds
  // nothing to the count or the total.
  EXPECT_TRUE(bench.saw(at15("   GHOST")));
  // 30.00 + 169.50 + 150.00 = 349.50, the sum of the new balances and not of the period's charges.
  EXPECT_TRUE(bench.saw(at15("*** 3 BILLS PRINTED.  TOTAL: $349.50 ***")));
  EXPECT_EQ(fileBytes(bench), before);
  EXPECT_EQ(bench.keys.left(), 0u);
}

TEST(BillPrinting, OneClientIsPrintedAgainByItsBillingName) {
  TestBench bench;
  writeReportPractice(bench);
  // The name is typed in small letters and still finds SMITH. A single bill has no gap after it,
  // so no key is given for the printing.
  printBills(bench, "C", "smith");
  EXPECT_EQ(printedLines(bench.printer), kSmithBill);
  EXPECT_TRUE(bench.saw(at15("*** 1 BILLS PRINTED.  TOTAL: $169.50 ***")));
  // The list of missing names belongs to a run over all clients.
  EXPECT_FALSE(bench.saw(at15("   GHOST")));
}

TEST(BillPrinting, ANameWithoutBillOrOutsideTheNameFileIsRefusedAndAskedAgain) {
  TestBench bench;
  writeReportPractice(bench);
  // Only JONES has an entry in October. SMITH is therefore in the name file but without a bill,
  // while GHOST is not in the name file at all, which brings out the two different refusals.
  writeBill(bench, "OCT83", {{2, "JONES", kLtr, 0, "83-10-02", 1, 45}}, {}, "10-31-83");
  bench.keys.type(toFunctionMenu() + "BB:OCT83\rCSMITH\rGHOST\r\rX");
  bench.run<ReportProgram>();
  EXPECT_TRUE(bench.saw(at15("*** NO ENTRIES FOR THAT NAME IN THIS BILL FILE ***")));
  EXPECT_TRUE(bench.saw(at15("*** THAT NAME IS NOT IN YOUR NAME FILE ***")));
  EXPECT_EQ(bench.printer.received(), "");
}

TEST(BillPrinting, SingleSheetsAskForPaperBeforeEveryPageButTheFirst) {
  TestBench bench;
  writeReportPractice(bench);
  // Between bills a key is read as the abort key, then RETURN changes the paper.
  printBills(bench, "S", "A", " \r \r");
  EXPECT_EQ(printedLines(bench.printer), join({kJonesBill, kSmithBill, kTrustBill}));
  // Three bills of one page each need two changes of paper.
  EXPECT_EQ(bench.count(at15("*** CHANGE PAPER THEN PRESS RETURN ***")), 2);
  EXPECT_FALSE(bench.saw(at15("Press  A  To Abort Print")));
}

TEST(BillPrinting, TheAbortKeyBetweenBillsEndsTheRun) {
  TestBench bench;
  writeReportPractice(bench);
  // The small a works as the abort key. It is read in the gap after the first bill, so that bill
  // is complete and stays in the count and the total.
  printBills(bench, "C", "A", "a");
  EXPECT_EQ(printedLines(bench.printer), kJonesBill);
  EXPECT_TRUE(bench.saw(at15("*** PRINTING ABORTED ***")));
  EXPECT_TRUE(bench.saw(at15("*** 1 BILLS PRINTED.  TOTAL: $30.00 ***")));
}

TEST(BillPrinting, ABillOfSeventyEntriesGoesOnToASecondPage) {
  TestBench bench;
  writeReportPractice(bench);
  std::vector<OldEntry> entries;
  // Entry numbers start at 2, so 2 to 71 makes 70 entries. At 45.00 each they come to 3,150.00.
  for (int n = 2; n <= 71; ++n) entries.push_back({n, "JONES", kLtr, 0, "83-10-01", 1, 45});
  writeBill(bench, "OCT83", entries, {}, "10-31-83");
  bench.keys.type(toFunctionMenu() + "BB:OCT83\rCA\r\r\rX");
  bench.run<ReportProgram>();
  Lines printed = printedLines(bench.printer);
  const std::string line = entry("10-01-83", "1 LTR", "LETTERS SENT", "     $45.00");
  // Page 1: 12 lines of heading, address and previous balance, then 53 entries.
  Lines page1(printed.begin(), printed.begin() + 66);
  // 12 lines and 53 entries fill the 65 lines of a page, and the form feed is the 66th element.
  // The other 70 - 53 = 17 entries go to page 2.
  EXPECT_EQ(std::count(page1.begin(), page1.end(), line), 53);
  EXPECT_EQ(page1[12], line);
  EXPECT_EQ(page1[65], "\f");
  Lines page2(printed.begin() + 66, printed.end());
  // A further page repeats neither the heading nor the address, only the name and a blank line.
  // The totals come once, after the last entry.
  Lines expected2 = {col(15, "MARY JONES  CONTINUED"), " "};
  expected2.insert(expected2.end(), 17, line);
  for (const std::string& total : Lines{" ", amount("PROFESSIONAL SERVICES", "  $3,150.00"), " ",
                                        amount("NEW BALANCE", "  $3,150.00"), "\f"}) {
    expected2.push_back(total);
  }
  EXPECT_EQ(page2, expected2);
}

// A bill of the period after the newest one on file starts from what that
// period ends with, as it does once the new period is started.
TEST(BillPrinting, ABillOfAPeriodNotOnFileYetStartsFromTheNewestPeriodsTotalDue) {
  TestBench bench;
  writeReportPractice(bench);
  writeBill(bench, "OCT83", {{2, "SMITH", kLtr, 0, "83-10-03", 1, 45}}, {}, "10-31-83");
  // Both runs type the same keys for October, so their bills can be compared line by line.
  const std::string printOctober = "BB:OCT83\rCSMITH\r\r\r";
  // T posts September first. This puts SMITH's 169.50 into the ageing file, where the October bill
  // finds it although no October period exists yet.
  bench.keys.type(toFunctionMenu() + "TB:SEP83\rY\r" + printOctober + "X");
  bench.run<ReportProgram>();
  Lines before = printedLines(bench.printer);
  EXPECT_NE(std::find(before.begin(), before.end(), amount("PREVIOUS BALANCE", "    $169.50")),
            before.end());
  // 169.50 + 45.00 + 2.54 (1.5% of 169.50)
  EXPECT_NE(std::find(before.begin(), before.end(), amount("NEW BALANCE", "    $217.04")),
            before.end());
  // The second run starts the October period before it prints. The previous balance now comes from
  // the new period's start, which has to be the same 169.50.
  bench.keys.type(toFunctionMenu() + "N10-31-83\rY\r" + printOctober + "X");
  bench.run<ReportProgram>();
  Lines both = printedLines(bench.printer);
  // The bench's printer keeps the text of both runs, so the lines of the first are skipped before
  // comparing.
  EXPECT_EQ(Lines(both.begin() + static_cast<long>(before.size()), both.end()), before);
}

// A printer that is off.
class OffPrinter : public Printer {
 protected:
  // Throws on the first text handed over, so not even part of a bill gets through.
  void deliver(std::string_view) override { throw Failure(err::kDeviceFault); }
};

TEST(BillPrinting, APrinterFaultIsReportedByTheTrapAndChangesNoFile) {
  TestBench bench;
  writeReportPractice(bench);
  std::string before = fileBytes(bench);
  OffPrinter printer;
  // The fault leads straight back to the menu, so X follows the RETURN that starts the printing. A
  // key too many or too few would show in the count of keys left.
  bench.keys.type(toFunctionMenu() + "BB:SEP83\rCA\r\rX");
  EXPECT_EQ(bench.run<ReportProgram>(printer).status, 0);
  EXPECT_TRUE(bench.saw(at15("*** ERROR # 25  AT  220  ***")));
  EXPECT_EQ(fileBytes(bench), before);
  EXPECT_EQ(bench.keys.left(), 0u);
}

TEST(BillPrinting, APrinterThatFailsAtTheEndOfTheRunIsReportedNotCounted) {
  TestBench bench;
  writeReportPractice(bench);
  std::string before = fileBytes(bench);
  // This printer fails only when the run ends. All the bills are worked through by then, so both
  // gaps have read their key.
  JobFailingPrinter printer;
  // Two blanks read as the abort key between the bills.
  bench.keys.type(toFunctionMenu() + "BB:SEP83\rCA\r\r  X");
  EXPECT_EQ(bench.run<ReportProgram>(printer).status, 0);
  EXPECT_TRUE(bench.saw(at15("*** ERROR # 25  AT  220  ***")));
  // The closing message may come only after the printer has finished without a fault, or bills
  // that never came out would be reported as printed.
  EXPECT_FALSE(bench.saw(at15("*** 3 BILLS PRINTED.  TOTAL: $349.50 ***")));
  EXPECT_EQ(fileBytes(bench), before);
  EXPECT_EQ(bench.keys.left(), 0u);
}

TEST(BillPrinting, ABillFileThatIsNotThereIsNamedAndNothingIsLeftBehind) {
  TestBench bench;
  writeReportPractice(bench);
  // Three replies fail in three ways: a file that is not there, a slash in the name, and no colon
  // in second place. B.X has a period too, but the colon is checked first. The bare RETURN then
  // gives up.
  bench.keys.type(toFunctionMenu() + "BB:NOV83\rB:NO/V\rB.X\r\rX");
  bench.run<ReportProgram>();
  EXPECT_TRUE(bench.saw("  *** I CAN'T FIND THAT FILE NAME ***"));
  // After a name that is not found, the bill files on the drive are listed, with names padded to 8
  // characters.
  EXPECT_TRUE(bench.saw("SEP83   .BIL"));
  EXPECT_TRUE(bench.saw(at15("*** BAD FILE NAME ***")));
  EXPECT_TRUE(bench.saw(at15(" *** NEED A DRIVE LETTER & A COLON ***")));
  // Looking for a bill file must not create it, neither the entries nor the narrative.
  EXPECT_FALSE(bench.drives.exists('B', "NOV83.BIL"));
  EXPECT_FALSE(bench.drives.exists('B', "NOV83.DSC"));
  EXPECT_EQ(bench.printer.received(), "");
}

TEST(BillPrinting, ABillFileWithoutDatesAsksForItsEndingDate) {
  TestBench bench;
  writeReportPractice(bench);
  // The two files are written directly, without the ending date that writeBill is given in the
  // other tests, so the program has to ask for it.
  bench.drives.write('B', "DEC83.BIL", billFile({{2, "JONES", kLtr, 0, "83-12-02", 1, 45}}));
  bench.drives.write('B', "DEC83.DSC", narrativeFile({}));
  // Month 13 is refused and the date asked for again. 12-31-83 is then taken.
  bench.keys.type(toFunctionMenu() + "BB:DEC83\r13-1-83\r12-31-83\rCA\r\r\rX");
  bench.run<ReportProgram>();
  EXPECT_TRUE(bench.saw(at15("*** DATES NOT FOUND.  PLEASE ENTER ***")));
  EXPECT_TRUE(bench.saw("   *** MUST BE IN THE FORM OF 8-9-83 ***"));
  Lines printed = printedLines(bench.printer);
  ASSERT_GT(printed.size(), 5u);
  // The fifth line of the heading carries the date, here the one typed in.
  EXPECT_EQ(printed[4], col(50, "DATE: 12-31-83"));
}

}  // namespace
}  // namespace zorp::test
