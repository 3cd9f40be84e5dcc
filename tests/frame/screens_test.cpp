// The menu key wait, the file listing, the hand-off and the last-resort report.
// Each program's menu, name prompt and error line are tested in its own folder.

#include <gtest/gtest.h>

#include "frame/drive.h"
#include "frame/errors.h"
#include "frame/screens.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::TestBench;

std::string at15(const std::string& text) { return std::string(14, ' ') + text; }

// GoogleTest builds a new fixture for each test, so no test sees another's files or screen. The
// bench must be declared before console, which refers into it.
class ScreensTest : public ::testing::Test {
 protected:
  TestBench bench;
  Console& console = bench.console;
  bool saw(const std::string& line) { return bench.saw(line); }
};

TEST_F(ScreensTest, MenuKeyWaitsBehindABlankAtColumn15) {
  bench.keys.type("a");
  // The key comes back as typed, in lower case; menuKey does not convert it.
  EXPECT_EQ(menuKey(console), "a");
  EXPECT_EQ(console.column(), 16);
}

// Fifteen columns are used before the first name. Five names of 12 characters with four blanks
// between them take 64 more, ending at column 79; a sixth would not fit in 80.
TEST_F(ScreensTest, ListingOfFiveNamesFitsTheFirstLine) {
  for (const char* name : {"A.KEY", "BB.KEY", "CCC.KEY", "DDDD.KEY", "EEEEEEEE.KEY"})
    bench.drives.write('B', name, "x");
  bench.drives.write('B', "OTHER.ADD", "x");
  console.print(" ", Sep::kZone);  // to column 15
  console.print(" ", Sep::kNone);
  listFiles(console, bench.files, "B", ".KEY");
  EXPECT_EQ(console.column(), 1);
  EXPECT_EQ(console.screen().trimmedRow(1),
            " " + std::string(14, ' ') +
                "A       .KEY BB      .KEY CCC     .KEY DDDD    .KEY EEEEEEEE.KEY");
  EXPECT_EQ(console.row(), 2);
}

TEST_F(ScreensTest, ListingBreaksAfterSixNamesOnLaterLines) {
  // Twelve names split 5 + 6 + 1: F10 to F14 start at column 16, F15 to F20 fill the second line,
  // and F21 stands alone on the third.
  for (int i = 0; i < 12; ++i) bench.drives.write('B', "F" + std::to_string(10 + i) + ".CDE", "");
  console.separator(Sep::kZone);
  console.print(" ", Sep::kNone);
  listFiles(console, bench.files, "B", ".CDE");
  EXPECT_EQ(console.screen().trimmedRow(1).substr(15, 12), "F10     .CDE");
  EXPECT_EQ(console.screen().trimmedRow(2).substr(0, 12), "F15     .CDE");
  EXPECT_EQ(console.screen().trimmedRow(2).size(), 6u * 13 - 1);
  EXPECT_EQ(console.screen().trimmedRow(3), "F21     .CDE");
  EXPECT_EQ(console.row(), 4);
}

TEST_F(ScreensTest, ListingWithNoFileIsAMissingFile) {
  try {
    listFiles(console, bench.files, "B", ".AGE");
    FAIL();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), err::kFileNotFound);
  }
  // The name is padded to 8 characters and the extension, dot included, to 4, so listed names line
  // up at 12 even without an extension.
  EXPECT_EQ(listingName("ACME.KEY"), "ACME    .KEY");
  EXPECT_EQ(listingName("FILEDATE"), "FILEDATE    ");
  EXPECT_EQ(listingName("AB.C"), "AB      .C  ");
}

TEST_F(ScreensTest, HandOffForSortingWritesFilenameAndStartsTheSort) {
  try {
    // The hand-off leaves by throwing ProgramEnd, so the name and code must be written before
    // that; the readHandOff below proves they were.
    handOffForSorting(console, bench.files, bench.launcher, "ACME", 4);
    FAIL();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.next, "ZORPSORT");
  }
  EXPECT_TRUE(saw(at15("I MUST RE-SORT & WRITE THE SORTED FILE TO DISK ---")));
  HandOff handOff = readHandOff(bench.files);
  EXPECT_EQ(handOff.name, "ACME");
  EXPECT_EQ(handOff.code, 4);
}

TEST_F(ScreensTest, LastResortReportGivesTheCodesText) {
  // Leaves a line open, so the report has to cope with a cursor in mid-line.
  console.print("half", Sep::kNone);
  EXPECT_NE(reportFailureInTrap(console, Failure(61, 300)), 0);
  EXPECT_TRUE(saw("Disk full in  300"));
}

}  // namespace
}  // namespace zorp
