// ZORPMRG's start-up screen, opening menu and error line.

#include <gtest/gtest.h>

#include "merge/merge_screens.h"
#include "tests/support/screen_checks.h"

namespace zorp {
namespace {

using test::at15;
using test::TestBench;

TEST(MergeScreens, OpeningMenuTitleAtColumn1) {
  TestBench bench;
  bench.keys.type("M");
  EXPECT_EQ(openingMenu(bench.console, kMergeMenu, true), "M");
  EXPECT_TRUE(bench.saw("       This Is The Program Used to ADD Several Of Your Data"));
  EXPECT_TRUE(bench.saw("        Files Together Into One Big File."));  // the tab reaches column 9
  EXPECT_TRUE(bench.saw(at15("M  To Go To The MAIN Menu.")));
  EXPECT_NE(bench.console.screen().dump().find("M  To Go To The MAIN Menu."), std::string::npos);
  EXPECT_EQ(kMergeMenu.normalise, Normalise::kDoubleBlankToNull);
}

TEST(MergeScreens, StartupScreenAndTitledMenuLineByLine) {
  const std::string none;
  const std::vector<std::string> expected = {
      none, "       This Is The Program Used to ADD Several Of Your Data",
      "        Files Together Into One Big File.", at15("M  To Go To The MAIN Menu."),
      at15("X  To Go To The Operating System"), at15("RETURN  To CONTINUE"), none, none, none,
      none, none, none, none, none, none, none, none};
  EXPECT_EQ(test::startupAndMenuLines(kMergeStartup, kMergeMenu, "X", expected.size()), expected);
}

// A key the menu does not know is ignored, the cursor stays behind the blank at column 15.
TEST(MergeScreens, AnIgnoredMenuKeyLeavesTheCursorBehindTheBlank) {
  test::expectOtherKeysIgnored(kMergeMenu);
}

TEST(MergeScreens, ErrorLine) {
  test::expectErrorLine(kMergeErrorLine, " *** ERROR #  53  AT LINE #  210 ");
}

}  // namespace
}  // namespace zorp
