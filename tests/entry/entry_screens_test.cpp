// ZORPIN's start-up screen, opening menu, name prompt and error line.

#include <gtest/gtest.h>

#include "entry/entry_screens.h"
#include "tests/support/screen_checks.h"

namespace zorp {
namespace {

using test::at15;
using test::TestBench;

TEST(EntryScreens, OpeningMenuWaitsAgainForOtherKeys) {
  TestBench bench;
  bench.keys.type("q?\r");
  EXPECT_EQ(openingMenu(bench.console, kEntryMenu, true), "\r");
  EXPECT_TRUE(bench.saw(at15("PROGRAM TO ENTER YOUR BILLING DATA")));
  EXPECT_TRUE(bench.saw(at15("RETURN  To Proceed")));
  EXPECT_EQ(bench.count(at15("M  To Go To Main MENU")), 1);  // drawn once
  bench.keys.type("m");
  EXPECT_EQ(openingMenu(bench.console, kEntryMenu, false), "M");
  EXPECT_EQ(bench.console.screen().trimmedRow(1), "");  // cleared before leaving
}

TEST(EntryScreens, StartupScreenAndTitledMenuLineByLine) {
  const std::string none;
  const std::vector<std::string> expected = {
      none, none, at15("PROGRAM TO ENTER YOUR BILLING DATA"), at15("M  To Go To Main MENU"),
      at15("X  To EXIT To The Operating System"), at15("RETURN  To Proceed"), none, none, none};
  EXPECT_EQ(test::startupAndMenuLines(kEntryStartup, kEntryMenu, "X", expected.size()), expected);
}

// A key the menu does not know is ignored, the cursor stays behind the blank at column 15.
TEST(EntryScreens, AnIgnoredMenuKeyLeavesTheCursorBehindTheBlank) {
  test::expectOtherKeysIgnored(kEntryMenu);
}

TEST(EntryScreens, NameChecks) {
  test::expectNameCases(kEntryNamePrompt, {
                                              {"ABCDEFG", ""},
                                              {"ABCDEFGH", "*** TOO LONG ***"},
                                              {"A.B", "*** NO PERIODS ***"},
                                              {"A/B", ""},
                                              {"ABCD.EFGH", "*** TOO LONG ***"},
                                          });
}

// Both questions at column 15, the reply behind five blanks, runs of blanks
// collapsed; a name that passes leaves the screen cleared.
TEST(EntryScreens, NamePrompt) {
  TestBench bench;
  bench.keys.type("a  b\r");
  EXPECT_EQ(askBillingCodeFileName(bench.console, kEntryNamePrompt), "A B");
  EXPECT_TRUE(bench.saw(at15("RETURN TO GO TO LAST MENU")));
  EXPECT_TRUE(bench.saw("     a  b"));
  EXPECT_TRUE(test::passingNameClears(kEntryNamePrompt));
  EXPECT_EQ(kEntryMenu.normalise, Normalise::kCollapseBlanks);
}

TEST(EntryScreens, ErrorLine) {
  test::expectErrorLine(kEntryErrorLine, at15("*** ERROR # 53  AT  210  ***"));
}

}  // namespace
}  // namespace zorp
