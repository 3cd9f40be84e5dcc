// Opening menus, name prompts, the file listing, the hand-off and the error lines.

#include <gtest/gtest.h>

#include "frame/drive.h"
#include "frame/errors.h"
#include "frame/screens.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::TestBench;

std::string at15(const std::string& text) { return std::string(14, ' ') + text; }

class ScreensTest : public ::testing::Test {
 protected:
  TestBench bench;
  Console& console = bench.console;
  bool saw(const std::string& line) { return bench.saw(line); }
  int count(const std::string& line) {
    int n = 0;
    for (const auto& seen : bench.transcript()) n += seen == line;
    return n;
  }
};

TEST_F(ScreensTest, OpeningMenuOfEntryWaitsAgainForOtherKeys) {
  bench.keys.type("q?\r");
  EXPECT_EQ(openingMenu(console, ProgramId::kEntry, true), "\r");
  EXPECT_TRUE(saw(at15("PROGRAM TO ENTER YOUR BILLING DATA")));
  EXPECT_TRUE(saw(at15("RETURN  To Proceed")));
  EXPECT_EQ(count(at15("M  To Go To Main MENU")), 1);  // drawn once
  bench.keys.type("m");
  EXPECT_EQ(openingMenu(console, ProgramId::kEntry, false), "M");
  EXPECT_EQ(console.screen().trimmedRow(1), "");  // cleared before leaving
}

TEST_F(ScreensTest, OpeningMenuOfAddressRedrawsTitleAndMenu) {
  bench.keys.type("zx");
  EXPECT_EQ(openingMenu(console, ProgramId::kAddress, false), "X");
  EXPECT_EQ(count(at15("   CUSTOMER ADDRESS MODULE")), 1);  // only the redraw has it
  EXPECT_EQ(count(at15("   RETURN  To Continue")), 2);
}

TEST_F(ScreensTest, OpeningMenuOfCodesClearsAfterEveryKey) {
  bench.keys.type("\rqd");
  EXPECT_EQ(openingMenu(console, ProgramId::kCodes, true), "D");
  EXPECT_EQ(count(at15("THIS IS THE FILE TO SET THE BILLING CODES")), 1);
  EXPECT_EQ(count(at15("C  To CHANGE Or Add To Your List")), 3);  // RETURN and q redraw
  EXPECT_EQ(console.screen().trimmedRow(1), "");
}

TEST_F(ScreensTest, OpeningMenuOfSubtotalsShowsTheKey) {
  bench.keys.type("ql");
  EXPECT_EQ(openingMenu(console, ProgramId::kSubtotals, true, "B"), "L");
  EXPECT_TRUE(saw(at15("On B: Under [YOUR FILE NAME].LST")));
  EXPECT_EQ(count(at15("L  To Set Up Ledger Card Format")), 2);
  EXPECT_EQ(console.screen().trimmedRow(1), at15("l"));
}

TEST_F(ScreensTest, OpeningMenusOfAgeingAndMerge) {
  bench.keys.type("s\r");
  EXPECT_EQ(openingMenu(console, ProgramId::kAgeing, true), "\r");
  EXPECT_TRUE(saw(at15("This Is The Program To Age Your Bills")));
  EXPECT_TRUE(saw(at15("RETURN To PROCEED")));
  console.newline();
  bench.keys.type("M");
  EXPECT_EQ(openingMenu(console, ProgramId::kMerge, true), "M");
  EXPECT_TRUE(saw("       This Is The Program Used to ADD Several Of Your Data"));
  EXPECT_TRUE(saw("        Files Together Into One Big File."));  // the tab reaches column 9
  EXPECT_TRUE(saw(at15("M  To Go To The MAIN Menu.")));
  EXPECT_NE(console.screen().dump().find("M  To Go To The MAIN Menu."), std::string::npos);
}

TEST_F(ScreensTest, MenuKeyWaitsBehindABlankAtColumn15) {
  bench.keys.type("a");
  EXPECT_EQ(menuKey(console), "a");
  EXPECT_EQ(console.column(), 16);
}

TEST_F(ScreensTest, StartupScreens) {
  showStartupScreen(console, ProgramId::kCodes);
  EXPECT_EQ(console.screen().transcript().size(), 26u);  // authorship and 25 blank lines
  EXPECT_EQ(console.row(), 25);
  showStartupScreen(console, ProgramId::kAgeing);
  EXPECT_EQ(console.row(), 7);  // cleared, then 6 blank lines
}

// Each program's checks on a name of 7, of 8 characters, with "." and with "/".
TEST_F(ScreensTest, NameChecksOfEveryProgram) {
  struct Case {
    ProgramId program;
    const char* reply;
    const char* message;  // "" when the name passes
  };
  const Case cases[] = {
      {ProgramId::kEntry, "ABCDEFG", ""},
      {ProgramId::kEntry, "ABCDEFGH", "*** TOO LONG ***"},
      {ProgramId::kEntry, "A.B", "*** NO PERIODS ***"},
      {ProgramId::kEntry, "A/B", ""},
      {ProgramId::kEntry, "ABCD.EFGH", "*** TOO LONG ***"},
      {ProgramId::kAddress, "ABCDEFGH", "*** TOO LONG ***"},
      {ProgramId::kAddress, "A.B", ""},
      {ProgramId::kAddress, "A/B", "*** NO SLASHES ***"},
      {ProgramId::kCodes, "ABCDEFGH", "*** TOO LONG ***"},
      {ProgramId::kCodes, "A.B", "*** NO PERIODS ***"},
      {ProgramId::kCodes, "A/B", "*** NO SLASHES ***"},
      {ProgramId::kSubtotals, "ABCDEFGH", "*** TOO LONG ***"},
      {ProgramId::kSubtotals, "A/B", ""},
      {ProgramId::kSubtotals, "ABCD.EFGH", " *** NO PERIODS ***"},
      {ProgramId::kAgeing, "ABCDEFGH", "*** TOO LONG ***"},
      {ProgramId::kAgeing, "A.B", "*** NO PERIODS ***"},
      {ProgramId::kAgeing, "ABCDEFG", ""},
  };
  for (const auto& c : cases) {
    TestBench run;
    bool passes = *c.message == '\0';
    run.keys.type(std::string(c.reply) + "\r" + (passes ? "" : "ok\r"));
    std::string name = askBillingCodeFileName(run.console, c.program);
    EXPECT_EQ(name, passes ? c.reply : "OK") << c.reply;
    if (!passes) {
      EXPECT_TRUE(run.saw(at15(c.message))) << c.reply << "\n" << run.console.screen().dump();
    }
  }
}

TEST_F(ScreensTest, NamePromptsAndTheirTemplates) {
  bench.keys.type("acme\r");
  EXPECT_EQ(askBillingCodeFileName(console, ProgramId::kCodes), "ACME");
  EXPECT_TRUE(saw(at15("Billing Code File Name?    acme\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91")));
  bench.keys.type("a b\r");
  EXPECT_EQ(askBillingCodeFileName(console, ProgramId::kAddress), std::string("A\0B", 3));
  EXPECT_TRUE(saw(at15("Billing Code File Name: a b\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91")));
  bench.keys.type("a  b\r");
  EXPECT_EQ(askBillingCodeFileName(console, ProgramId::kEntry), "A B");
  EXPECT_TRUE(saw(at15("RETURN TO GO TO LAST MENU")));
  EXPECT_TRUE(saw("     a  b"));
  bench.keys.type("\r");
  EXPECT_EQ(askBillingCodeFileName(console, ProgramId::kAgeing), "");
  EXPECT_TRUE(saw(at15("Billing Code File Name?")));
}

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
  EXPECT_EQ(listingName("ACME.KEY"), "ACME    .KEY");
  EXPECT_EQ(listingName("FILEDATE"), "FILEDATE    ");
  EXPECT_EQ(listingName("AB.C"), "AB      .C  ");
}

TEST_F(ScreensTest, HandOffForSortingWritesFilenameAndStartsTheSort) {
  try {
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

TEST_F(ScreensTest, ErrorLinesOfEveryProgram) {
  const std::pair<ProgramId, std::string> cases[] = {
      {ProgramId::kEntry, at15("*** ERROR # 53  AT  210  ***")},
      {ProgramId::kAddress, at15("*** ERROR NO.  53  AT LINE NO.  210  ***")},
      {ProgramId::kCodes, at15("*** ERROR # 53  AT LINE #  210  ***")},
      {ProgramId::kSubtotals, at15("*** ERROR #  53  AT LINE #  210  ***:")},
      {ProgramId::kAgeing, " *** ERROR NUMBER  53  AT LINE NUMBER:  210  ***"},
      {ProgramId::kMerge, " *** ERROR #  53  AT LINE #  210 "},
  };
  for (const auto& [program, line] : cases) {
    TestBench run;
    printErrorLine(run.console, program, Failure(53, 210));
    EXPECT_EQ(run.console.screen().rowText(1).substr(0, line.size()), line);
    EXPECT_EQ(run.console.row(), 2);
  }
}

TEST_F(ScreensTest, LastResortReportGivesTheCodesText) {
  console.print("half", Sep::kNone);
  EXPECT_NE(reportFailureInTrap(console, Failure(61, 300)), 0);
  EXPECT_TRUE(saw("Disk full in  300"));
}

}  // namespace
}  // namespace zorp
