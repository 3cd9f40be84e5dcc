// The bill heading file: five lines, commas and quotes kept, written whole.

#include "datafiles/bill_heading.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace zorp::test {
namespace {

TEST(BillHeadingFile, LinesComeBackAsWrittenAndAMissingFileIsBlank) {
  TestBench bench;
  EXPECT_EQ(loadBillHeading(bench.files, "B", "ACME"), BillHeading{});
  // Loading must not create the file as a side effect.
  EXPECT_FALSE(bench.drives.exists('B', "ACME.BHD"));
  BillHeading heading{"SMITH, JONES & CO.", "  \"THE\" FIRM", "", "LINE 4", ""};
  saveBillHeading(bench.files, "B", "ACME", heading);
  // All five lines are written, blank ones too, each ended by CR LF, with a 0x1A byte closing the
  // file. Quotes and leading spaces stand as typed.
  EXPECT_EQ(bench.drives.read('B', "ACME.BHD"),
            "SMITH, JONES & CO.\r\n  \"THE\" FIRM\r\n\r\nLINE 4\r\n\r\n\x1a");
  EXPECT_EQ(loadBillHeading(bench.files, "B", "ACME"), heading);
}

// Lines are cut to 28 characters, and those the file does not reach stay blank.
TEST(BillHeadingFile, AShortFileGivesBlankLinesAndLongLinesAreCut) {
  TestBench bench;
  bench.drives.write('B', "ACME.BHD", "FIRST\r\n" + std::string(30, 'W') + "\r\n\x1a");
  EXPECT_EQ(loadBillHeading(bench.files, "B", "ACME"),
            (BillHeading{"FIRST", std::string(28, 'W'), "", "", ""}));
}

TEST(BillHeadingFile, AFailedSaveKeepsTheOldFile) {
  TestBench bench;
  saveBillHeading(bench.files, "B", "ACME", {"OLD", "", "", "", ""});
  std::string before = bench.drives.read('B', "ACME.BHD");
  // The first write fails as on a full disk. A save that wrote straight over the old file could
  // lose both headings here.
  bench.files.failWrite(1, err::kDiskFull);
  EXPECT_EQ(failureCode([&] { saveBillHeading(bench.files, "B", "ACME", {"NEW", "", "", "", ""}); }),
            err::kDiskFull);
  EXPECT_EQ(bench.drives.read('B', "ACME.BHD"), before);
}

}  // namespace
}  // namespace zorp::test
