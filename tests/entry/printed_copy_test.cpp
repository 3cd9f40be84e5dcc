// ZORPIN's printed copy: each saved entry printed after it is saved, the page
// check with the page number at the foot, and single sheets asking for paper.
#include "tests/entry/entry_scenario.h"

#include "datafiles/bill_file.h"

namespace zorp::test {
namespace {

using PrintedCopy = EntryScenario;

std::string printedBills(const std::string& paper) {
  return "\rACME\rY" + paper + "\rNB" "JAN84\r8-1-83\r8-31-83\r";
}

TEST_F(PrintedCopy, EachSavedEntryIsPrintedWithItsNarrative) {
  run(printedBills("C") + "SMITH\rD8-15-83\r2.5LTR\rNFIRST LINE\r\r///\rX");
  const std::string& printed = bench.printer.received();
  EXPECT_NE(printed.find("Entry #:  2  ;  Name: SMITH        ;  Amt & Code: 2.5LTR ;  Date: 8-15-83\r\n"
                         "                 Dollars:    $100.00\r\n"
                         "Narrative: FIRST LINE"),
            std::string::npos)
      << printed;
}

TEST_F(PrintedCopy, SingleSheetsAskForPaperWhenThePageIsFull) {
  // 3 heading lines, 4 date lines, then 3 lines and two page checks per entry.
  std::string keys = printedBills("S") + "SMITH\r";
  for (int i = 1; i <= 10; ++i) keys += std::to_string(i) + "LTR\r";
  keys += "\r";  // the answer to the paper question
  keys += "\r///\rX";
  run(keys);
  EXPECT_EQ(count("              *** CHANGE PAPER THEN PRESS RETURN ***"), 1) << transcriptText();
  const std::string& printed = bench.printer.received();
  EXPECT_NE(printed.find(std::string(32, ' ') + " 1 \r\n\f\r\n"), std::string::npos);
  EXPECT_EQ(BillFile(bench.files, "B:JAN84").lastEntry(), 11);
}

TEST_F(PrintedCopy, ContinuousPaperNeverStops) {
  std::string keys = printedBills("C") + "SMITH\r";
  for (int i = 1; i <= 10; ++i) keys += std::to_string(i) + "LTR\r";
  run(keys + "\r///\rX");
  EXPECT_EQ(count("              *** CHANGE PAPER THEN PRESS RETURN ***"), 0);
  EXPECT_EQ(BillFile(bench.files, "B:JAN84").lastEntry(), 11);
}

TEST_F(PrintedCopy, APrinterThatFailsAtTheEndIsReportedAndTheEntriesStaySaved) {
  JobFailingPrinter printer;
  bench.keys.type(printedBills("C") + "SMITH\r2.5LTR\r\r///\rX");
  EXPECT_EQ(bench.run<EntryProgram>(printer).status, 0);
  EXPECT_TRUE(saw("              *** ERROR # 25  AT  1310  ***")) << transcriptText();
  EXPECT_FALSE(saw("              *** DONE ***"));
  EXPECT_EQ(BillFile(bench.files, "B:JAN84").lastEntry(), 2);
  EXPECT_EQ(bench.keys.left(), 0u);
}

}  // namespace
}  // namespace zorp::test
