// ZORPRPTP's bill heading (H): lines shown with their numbers, changed,
// erased and refused when too long; the file written whole when left.

#include <gtest/gtest.h>

#include "report/report_program.h"
#include "tests/report/report_practice.h"
#include "tests/support/screen_checks.h"

namespace zorp::test {
namespace {

// Number keys are read without a RETURN, and the text after them is ended by one. A bare RETURN
// after a number leaves the line as it was, E erases it, and a bare RETURN in place of a number
// saves and leaves.
TEST(BillHeadingDialogue, ANumberChangesItsLineAndReturnSavesTheHeading) {
  TestBench bench;
  writeReportPractice(bench);
  std::string tooLong(29, 'X');
  bench.keys.type(toFunctionMenu() + "H2\r" "2SUITE 4, 100 COURT STREET\r" "3E\r" "5" + tooLong +
                  "\r\"QUOTED\" LINE\r" "9\r" "X");
  bench.run<ReportProgram>();
  EXPECT_TRUE(bench.saw(at15(" 1)  LAW OFFICES OF A. LAWYER")));
  EXPECT_TRUE(bench.saw(at15(kTooLongMessage)));
  EXPECT_EQ(bench.drives.read('B', "ACME.BHD"),
            "LAW OFFICES OF A. LAWYER\r\nSUITE 4, 100 COURT STREET\r\n\r\n\r\n\"QUOTED\" LINE\r\n\x1a");
  EXPECT_EQ(loadBillHeading(bench.files, "B", "ACME"),
            (BillHeading{"LAW OFFICES OF A. LAWYER", "SUITE 4, 100 COURT STREET", "", "",
                         "\"QUOTED\" LINE"}));
  EXPECT_EQ(bench.keys.left(), 0u);
}

TEST(BillHeadingDialogue, LeavingWithoutAChangeWritesNothing) {
  TestBench bench;
  writeReportPractice(bench);
  // With the old file gone, any save at all would show as a file that exists.
  std::filesystem::remove(bench.drives.file('B', "ACME.BHD"));
  bench.keys.type(toFunctionMenu() + "H1\r\rX");
  bench.run<ReportProgram>();
  EXPECT_FALSE(bench.drives.exists('B', "ACME.BHD"));
  EXPECT_TRUE(bench.saw(at15(" 5)")));
}

TEST(BillHeadingDialogue, AFailedSaveIsReportedAndKeepsTheOldFile) {
  TestBench bench;
  writeReportPractice(bench);
  std::string before = bench.drives.read('B', "ACME.BHD");
  bench.keys.type(toFunctionMenu() + "H1NEW NAME\r\rX");
  // The fault strikes at the rename, the step that would put the new heading in place of the old
  // one.
  bench.files.failRename(err::kDiskFull);
  bench.run<ReportProgram>();
  EXPECT_TRUE(bench.saw(at15("*** ERROR # 61  AT  110  ***")));
  EXPECT_EQ(bench.drives.read('B', "ACME.BHD"), before);
}

}  // namespace
}  // namespace zorp::test
