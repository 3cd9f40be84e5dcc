// ZORPSUB's start-up screen, opening menu, name prompt and error line.

#include <gtest/gtest.h>

#include "subtotals/subtotal_screens.h"
#include "tests/support/screen_checks.h"

namespace zorp {
namespace {

using test::at15;
using test::TestBench;

TEST(SubtotalScreens, OpeningMenuShowsTheKey) {
  TestBench bench;
  // The q is no choice of this menu, so the menu waits for another key; the l then comes back in
  // upper case but stays on the screen as typed.
  bench.keys.type("ql");
  EXPECT_EQ(openingMenu(bench.console, subtotalMenu("B"), true), "L");
  EXPECT_TRUE(bench.saw(at15("On B: Under [YOUR FILE NAME].LST")));
  // Drawn once at the start and once more after the q, hence two.
  EXPECT_EQ(bench.count(at15("L  To Set Up Ledger Card Format")), 2);
  EXPECT_EQ(bench.console.screen().trimmedRow(1), at15("l"));
}

// The key is shown after the screen is cleared.
TEST(SubtotalScreens, StartupScreenAndTitledMenuLineByLine) {
  const std::string none;
  // The 21 entries run from the two blank lines at the top to the typed X; the eight blanks before
  // that X are checked too, so keep their number.
  const std::vector<std::string> expected = {
      none, none, at15("This Is The File To Set Up Or Change Your List"),
      at15("Of Subtotal Categories.  This List Is Being Stored"),
      at15("On B: Under [YOUR FILE NAME].LST"), none, none,
      at15("D  TO DISPLAY Or Change An Existing List"),
      at15("S  For 1st Time SET UP Of A Subtotal List"), at15("L  To Set Up Ledger Card Format"),
      at15("M  To Go To The MAIN Menu"), at15("X  To EXIT To The Operating System"), none, none,
      none, none, none, none, none, none, at15("X")};
  EXPECT_EQ(test::startupAndMenuLines(kSubtotalStartup, subtotalMenu("B"), "X", expected.size()),
            expected);
}

// M or X leave the key shown when the menu ends.
TEST(SubtotalScreens, TheLeavingKeyStaysShown) {
  // One key in each case: the row must show it as typed, not in upper case.
  for (const char* key : {"x", "M"}) {
    TestBench bench;
    bench.keys.type(key);
    openingMenu(bench.console, subtotalMenu("B"), true);
    EXPECT_EQ(bench.console.screen().trimmedRow(1), at15(key));
  }
}

TEST(SubtotalScreens, NameChecks) {
  // ABCDEFGH is refused at eight characters. ABCD.EFGH has nine, yet gets the message about
  // periods, so a period outranks the length.
  test::expectNameCases(kSubtotalNamePrompt, {
                                                 {"ABCDEFGH", "*** TOO LONG ***"},
                                                 {"A/B", ""},
                                                 {"ABCD.EFGH", " *** NO PERIODS ***"},
                                             });
}

TEST(SubtotalScreens, NamePromptLeavesThePromptStanding) {
  EXPECT_FALSE(test::passingNameClears(kSubtotalNamePrompt));
  EXPECT_EQ(kSubtotalNamePrompt.normalise, Normalise::kPlain);
}

TEST(SubtotalScreens, ErrorLine) {
  // Both numbers stand between two blanks on either side.
  test::expectErrorLine(kSubtotalErrorLine, at15("*** ERROR #  53  AT LINE #  210  ***:"));
}

}  // namespace
}  // namespace zorp
