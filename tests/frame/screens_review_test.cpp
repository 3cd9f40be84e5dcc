// Opening menus line by line (titles, blank lines, the key wait) and what an
// ignored key or a leaving key leaves on the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/screens.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::TestBench;

std::string at15(const std::string& text) { return std::string(14, ' ') + text; }

// The last lines a program's start-up screen and titled opening menu leave
// behind, up to the row of the key wait (ZORPCODE waits without a blank;
// ZORPSUB shows the key after clearing the screen).
struct MenuLayout {
  ProgramId program;
  std::vector<std::string> lines;
};

std::vector<std::string> lastLines(const std::vector<std::string>& all, std::size_t n) {
  if (all.size() < n) return all;
  return {all.end() - static_cast<std::ptrdiff_t>(n), all.end()};
}

TEST(OpeningMenuLayout, TitlesMenuLinesAndBlankLinesOfEveryProgram) {
  const std::string none;
  const MenuLayout layouts[] = {
      {ProgramId::kEntry,
       {none, none, at15("PROGRAM TO ENTER YOUR BILLING DATA"), at15("M  To Go To Main MENU"),
        at15("X  To EXIT To The Operating System"), at15("RETURN  To Proceed"), none, none, none}},
      {ProgramId::kAddress,
       {none, at15("   CUSTOMER ADDRESS MODULE"), none, at15("   M  To Go To the MAIN Menu"),
        at15("   X  To EXIT To The Operating System"), at15("   RETURN  To Continue"), none}},
      {ProgramId::kCodes,
       {none, at15("THIS IS THE FILE TO SET THE BILLING CODES"), none, none,
        at15("D  To DISPLAY Your Billing Codes & Rates"),
        at15("S  To SET UP Your List The First Time"), at15("C  To CHANGE Or Add To Your List"),
        at15("M  To Go To The MAIN Menu"), at15("X  To EXIT To The Operating System"), none, none,
        none, none}},
      {ProgramId::kSubtotals,
       {none, none, at15("This Is The File To Set Up Or Change Your List"),
        at15("Of Subtotal Categories.  This List Is Being Stored"),
        at15("On B: Under [YOUR FILE NAME].LST"), none, none,
        at15("D  TO DISPLAY Or Change An Existing List"),
        at15("S  For 1st Time SET UP Of A Subtotal List"), at15("L  To Set Up Ledger Card Format"),
        at15("M  To Go To The MAIN Menu"), at15("X  To EXIT To The Operating System"), none, none,
        none, none, none, none, none, none, at15("X")}},
      {ProgramId::kAgeing,
       {none, at15("This Is The Program To Age Your Bills"), none, none,
        at15("M  To Return To The MAIN Menu"), at15("X  To EXIT To The Operating System"), none,
        at15("RETURN To PROCEED"), none, none, none, none}},
      {ProgramId::kMerge,
       {none, "       This Is The Program Used to ADD Several Of Your Data",
        "        Files Together Into One Big File.", at15("M  To Go To The MAIN Menu."),
        at15("X  To Go To The Operating System"), at15("RETURN  To CONTINUE"), none, none, none,
        none, none, none, none, none, none, none, none}},
  };
  for (const auto& layout : layouts) {
    TestBench bench;
    showStartupScreen(bench.console, layout.program);
    bench.keys.type("X");
    EXPECT_EQ(openingMenu(bench.console, layout.program, true, "B"), "X");
    // The row of the key wait is recorded when the screen is cleared, or is still open.
    std::vector<std::string> lines = bench.transcript();
    const ScreenModel& screen = bench.console.screen();
    if (screen.lineOpen()) lines.push_back(screen.trimmedRow(screen.row()));
    const std::vector<std::string>& expected = layout.lines;
    EXPECT_EQ(lastLines(lines, expected.size()), expected) << static_cast<int>(layout.program);
  }
}

// "Wait again": a key the menu does not know is ignored, the cursor stays
// behind the blank at column 15.
TEST(OpeningMenuKeys, AnIgnoredKeyLeavesTheCursorBehindTheBlank) {
  for (ProgramId program : {ProgramId::kEntry, ProgramId::kAgeing, ProgramId::kMerge}) {
    TestBench bench;
    bench.keys.type("qz?");
    EXPECT_THROW(openingMenu(bench.console, program, true), test::ScriptUsedUp);
    EXPECT_EQ(bench.console.column(), 16) << static_cast<int>(program);
    EXPECT_EQ(bench.console.screen().trimmedRow(bench.console.row()), "");
  }
}

// ZORPSUB shows the key after clearing the screen, and M or X leave it there.
TEST(OpeningMenuKeys, SubtotalsLeavesTheKeyShownWhenItEnds) {
  for (const char* key : {"x", "M"}) {
    TestBench bench;
    bench.keys.type(key);
    openingMenu(bench.console, ProgramId::kSubtotals, true, "B");
    EXPECT_EQ(bench.console.screen().trimmedRow(1), at15(key));
  }
}

}  // namespace
}  // namespace zorp
