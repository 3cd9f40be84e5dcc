// ZORPAGE's start-up screen, opening menu, name prompt and error line.

#include <gtest/gtest.h>

#include "ageing/ageing_screens.h"
#include "tests/support/screen_checks.h"

namespace zorp {
namespace {

using test::at15;
using test::TestBench;

TEST(AgeingScreens, OpeningMenuWaitsAgainForOtherKeys) {
  TestBench bench;
  bench.keys.type("s\r");
  EXPECT_EQ(openingMenu(bench.console, kAgeingMenu, true), "\r");
  EXPECT_TRUE(bench.saw(at15("This Is The Program To Age Your Bills")));
  EXPECT_TRUE(bench.saw(at15("RETURN To PROCEED")));
}

TEST(AgeingScreens, StartupScreenAndTitledMenuLineByLine) {
  const std::string none;
  const std::vector<std::string> expected = {
      none, at15("This Is The Program To Age Your Bills"), none, none,
      at15("M  To Return To The MAIN Menu"), at15("X  To EXIT To The Operating System"), none,
      at15("RETURN To PROCEED"), none, none, none, none};
  EXPECT_EQ(test::startupAndMenuLines(kAgeingStartup, kAgeingMenu, "X", expected.size()),
            expected);
}

TEST(AgeingScreens, StartupScreenClearsThenSixBlankLines) {
  TestBench bench;
  showStartupScreen(bench.console, kAgeingStartup);
  EXPECT_EQ(bench.console.row(), 7);
}

// A key the menu does not know is ignored, the cursor stays behind the blank at column 15.
TEST(AgeingScreens, AnIgnoredMenuKeyLeavesTheCursorBehindTheBlank) {
  test::expectOtherKeysIgnored(kAgeingMenu);
}

TEST(AgeingScreens, NameChecks) {
  test::expectNameCases(kAgeingNamePrompt, {
                                               {"ABCDEFGH", "*** TOO LONG ***"},
                                               {"A.B", "*** NO PERIODS ***"},
                                               {"ABCDEFG", ""},
                                           });
}

// An empty reply comes back as it is; a name that passes leaves the prompt
// standing, a refusal is shown on a cleared screen.
TEST(AgeingScreens, NamePrompt) {
  TestBench bench;
  bench.keys.type("\r");
  EXPECT_EQ(askBillingCodeFileName(bench.console, kAgeingNamePrompt), "");
  EXPECT_TRUE(bench.saw(at15("Billing Code File Name?")));
  EXPECT_FALSE(test::passingNameClears(kAgeingNamePrompt));
  test::expectTooLongOnClearedScreen(kAgeingNamePrompt);
  EXPECT_EQ(kAgeingNamePrompt.normalise, Normalise::kDoubleBlankToNull);
  EXPECT_EQ(kAgeingMenu.normalise, Normalise::kDoubleBlankToNull);
}

TEST(AgeingScreens, ErrorLine) {
  test::expectErrorLine(kAgeingErrorLine, " *** ERROR NUMBER  53  AT LINE NUMBER:  210  ***");
}

}  // namespace
}  // namespace zorp
