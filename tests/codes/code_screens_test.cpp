// ZORPCODE's start-up screen, opening menu, name prompt and error line.

#include <gtest/gtest.h>

#include "codes/code_screens.h"
#include "tests/support/screen_checks.h"

namespace zorp {
namespace {

using test::at15;
using test::TestBench;

// RETURN and q are not choices, so each only draws the menu again; d is accepted and comes back in
// upper case. The title is counted once against three menus because only the first drawing shows
// it. The blank top row proves that the accepted key clears the screen too.
TEST(CodeScreens, OpeningMenuClearsAfterEveryKey) {
  TestBench bench;
  bench.keys.type("\rqd");
  EXPECT_EQ(openingMenu(bench.console, kCodeMenu, true), "D");
  EXPECT_EQ(bench.count(at15("THIS IS THE FILE TO SET THE BILLING CODES")), 1);
  EXPECT_EQ(bench.count(at15("C  To CHANGE Or Add To Your List")), 3);  // RETURN and q redraw
  EXPECT_EQ(bench.console.screen().trimmedRow(1), "");
}

// The menu waits without a blank at column 15.
TEST(CodeScreens, StartupScreenAndTitledMenuLineByLine) {
  const std::string none;
  const std::vector<std::string> expected = {
      none, at15("THIS IS THE FILE TO SET THE BILLING CODES"), none, none,
      at15("D  To DISPLAY Your Billing Codes & Rates"), at15("S  To SET UP Your List The First Time"),
      at15("C  To CHANGE Or Add To Your List"), at15("M  To Go To The MAIN Menu"),
      at15("X  To EXIT To The Operating System"), none, none, none, none};
  EXPECT_EQ(test::startupAndMenuLines(kCodeStartup, kCodeMenu, "X", expected.size()), expected);
}

// One line of authorship and 25 blank ones complete 26 lines, one more than the 25 rows of the
// screen, so the cursor ends on the bottom row and the authorship has scrolled away.
TEST(CodeScreens, StartupScreenIsAuthorshipAnd25BlankLines) {
  TestBench bench;
  showStartupScreen(bench.console, kCodeStartup);
  EXPECT_EQ(bench.completedLines.lines.size(), 26u);
  EXPECT_EQ(bench.console.row(), 25);
}

// Eight letters are one too many: the prompt has seven cells, as the NamePrompt test shows with
// four letters typed and three cells left.
TEST(CodeScreens, NameChecks) {
  test::expectNameCases(kCodeNamePrompt, {
                                             {"ABCDEFGH", "*** TOO LONG ***"},
                                             {"A.B", "*** NO PERIODS ***"},
                                             {"A/B", "*** NO SLASHES ***"},
                                         });
}

// The reply on the template cells behind the question; a name that passes clears the screen.
TEST(CodeScreens, NamePrompt) {
  TestBench bench;
  bench.keys.type("acme\r");
  EXPECT_EQ(askBillingCodeFileName(bench.console, kCodeNamePrompt), "ACME");
  // The reply shows on screen as typed, in lower case, although the returned name is in upper
  // case. The escaped bytes are three shaded template cells in UTF-8, the ones the four letters
  // did not cover.
  EXPECT_TRUE(bench.saw(at15("Billing Code File Name?    acme\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91")));
  EXPECT_TRUE(test::passingNameClears(kCodeNamePrompt));
  EXPECT_EQ(kCodeNamePrompt.normalise, Normalise::kPlain);
  EXPECT_EQ(kCodeMenu.normalise, Normalise::kPlain);
}

// Each number has its own blank on either side, hence the double blanks around them in the
// expected line.
TEST(CodeScreens, ErrorLine) {
  test::expectErrorLine(kCodeErrorLine, at15("*** ERROR # 53  AT LINE #  210  ***"));
}

}  // namespace
}  // namespace zorp
