// ZORPADR's start-up screen, opening menu, name prompt and error line.

#include <gtest/gtest.h>

#include "address/address_screens.h"
#include "tests/support/screen_checks.h"

namespace zorp {
namespace {

using namespace std::string_literals;
using test::at15;
using test::TestBench;

TEST(AddressScreens, OpeningMenuRedrawsTitleAndMenu) {
  TestBench bench;
  bench.keys.type("zx");
  EXPECT_EQ(openingMenu(bench.console, kAddressMenu, false), "X");
  EXPECT_EQ(bench.count(at15("   CUSTOMER ADDRESS MODULE")), 1);  // only the redraw has it
  EXPECT_EQ(bench.count(at15("   RETURN  To Continue")), 2);
}

TEST(AddressScreens, StartupScreenAndTitledMenuLineByLine) {
  const std::string none;
  const std::vector<std::string> expected = {
      none, at15("   CUSTOMER ADDRESS MODULE"), none, at15("   M  To Go To the MAIN Menu"),
      at15("   X  To EXIT To The Operating System"), at15("   RETURN  To Continue"), none};
  EXPECT_EQ(test::startupAndMenuLines(kAddressStartup, kAddressMenu, "X", expected.size()),
            expected);
}

TEST(AddressScreens, NameChecks) {
  test::expectNameCases(kAddressNamePrompt, {
                                                {"ABCDEFGH", "*** TOO LONG ***"},
                                                {"A.B", ""},
                                                {"A/B", "*** NO SLASHES ***"},
                                            });
}

// The reply on the template cells, every blank made code 0; a name that
// passes leaves the prompt standing, a refusal is shown on a cleared screen.
TEST(AddressScreens, NamePrompt) {
  TestBench bench;
  bench.keys.type("a b\r");
  EXPECT_EQ(askBillingCodeFileName(bench.console, kAddressNamePrompt), "A\0B"s);
  EXPECT_TRUE(bench.saw(at15("Billing Code File Name: a b\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91")));
  EXPECT_FALSE(test::passingNameClears(kAddressNamePrompt));
  test::expectTooLongOnClearedScreen(kAddressNamePrompt);
  EXPECT_EQ(kAddressMenu.normalise, Normalise::kBlankToNull);
}

TEST(AddressScreens, ErrorLine) {
  test::expectErrorLine(kAddressErrorLine, at15("*** ERROR NO.  53  AT LINE NO.  210  ***"));
}

}  // namespace
}  // namespace zorp
