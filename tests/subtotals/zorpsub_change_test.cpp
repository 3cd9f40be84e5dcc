// ZORPSUB: start-up, menu, name menu, error trap, display and change screen.

#include "tests/subtotals/zorpsub_fixture.h"

namespace zorp::test {
namespace {

TEST_F(ZorpsubTest, StartsWithItsThreeLinesAndEndsOrStartsTheMainMenu) {
  expectExit(run("X"));
  EXPECT_TRUE(bench.saw("              This Is The File To Set Up Or Change Your List"));
  EXPECT_TRUE(bench.saw("              On B: Under [YOUR FILE NAME].LST"));
  EXPECT_TRUE(bench.saw("              S  For 1st Time SET UP Of A Subtotal List"));
  // The same bench runs the program a second time; here the end names the program to start next,
  // where X leaves that name empty.
  EXPECT_EQ(run("M").next, "ZORP");
}

TEST_F(ZorpsubTest, AMissingMainMenuProgramGivesTheErrorLineAndTheMenu) {
  // With ZORP gone from the launcher the hand-off at m fails, and the program must survive it: the
  // menu comes back, which makes its second showing, and x ends the run.
  bench.launcher.programs.erase("ZORP");
  expectExit(run("m" "x"));
  EXPECT_TRUE(bench.saw("              *** ERROR #  53  AT LINE #  110  ***:"));
  EXPECT_EQ(count("              L  To Set Up Ledger Card Format"), 2);
}

TEST_F(ZorpsubTest, AMissingDataDriveFileSendsToTheMainMenu) {
  std::filesystem::remove(bench.drives.file("DISKDRVE"));
  // The single RETURN answers the wait after the message; no menu key is needed, as the program
  // goes to ZORP by itself.
  EXPECT_EQ(run("\r").next, "ZORP");
  EXPECT_TRUE(bench.saw("              *** CAN'T FIND DATA DRIVE NAME  ***"));
  EXPECT_TRUE(bench.saw("                            PRESS RETURN"));
}

TEST_F(ZorpsubTest, AnEmptyNameOpensTheNameMenu) {
  // Each of the two empty names opens the name menu, which gives the counts of two below. Q is
  // passed over without a new drawing, and the RETURN after it asks for the name again.
  expectExit(run("D" "\r" "Q" "\r" "\r" "x"));
  EXPECT_EQ(count("               RETURN  To Give Another File Name"), 2);
  EXPECT_EQ(count("               X  To Exit To Operating System"), 2);
  EXPECT_EQ(bench.keys.left(), 0u);
}

TEST_F(ZorpsubTest, ChangeScreenRefusesMultipliersAtTheLimitsAndTakesLettersAsZero) {
  writeCategories({Category{"FEES", 0.5, "+ TAX"}});
  writeListing();
  // A RETURN alone leaves the category, so the second 1 reads back what was stored. The last two
  // RETURNs leave the category and the list, N declines the ledger card headings, and X ends.
  expectExit(run("D" "ACME\r" "1" "M" "100000\r" "M" "-100000\r" "M" "99999.99\r" "\r"
                 "1" "M" "-99999.99\r" "M" "ABC\r" "\r" "\r" "N" "X"));
  // Only 100000 and -100000 are refused; 99999.99 passes with either sign, so the limits
  // themselves are outside the range.
  EXPECT_EQ(count("              *** NOT ACCEPTABLE ***"), 2);
  const std::string screen = "( 1 )  Sub. Desc.: " + pad("FEES") + "  | Mult. By: ";
  EXPECT_TRUE(bench.saw(screen + " .5"));
  EXPECT_TRUE(bench.saw(screen + "99999.99"));   // as typed
  EXPECT_TRUE(bench.saw(screen + " 99999.99"));  // read again
  EXPECT_TRUE(bench.saw(screen + "ABC"));
  // The display cuts the multiplier text to seven characters.
  EXPECT_TRUE(bench.saw(" ( 1 )  " + pad("FEES") + "  99999.   + TAX"));
  CategoryFile categories(bench.files, "B", "ACME");
  EXPECT_EQ(categories.read(1).multiplier, 0);
  EXPECT_EQ(categories.read(1).result, pad("+ TAX"));  // letters leave the result alone
}

TEST_F(ZorpsubTest, TheListingShowsEightCharactersOfTheMultiplier) {
  writeCategories({Category{"FEES", 0.0612345, "+ TAX"}});
  writeListing();
  expectExit(run("D" "ACME\r" "1" "\r" "\r" "N" "X"));
  // As text the multiplier is a blank and .0612345. The display keeps seven characters, blank
  // included, which leaves .06123; the listing keeps eight, which leaves .061234. Digits are cut
  // off, not rounded.
  EXPECT_TRUE(bench.saw(" ( 1 )  " + pad("FEES") + "  .06123   + TAX"));
  const std::string listing = file("ACME.LST");
  EXPECT_NE(listing.find("   1     " + pad("FEES") + "   .061234  + TAX"), std::string::npos);
}

TEST_F(ZorpsubTest, NewBalanceForwardKeepsItsDescription) {
  writeCategories({});
  writeListing();
  // The key a picks record 10. S is refused there, but M and R still work, so only the description
  // is fixed.
  expectExit(run("D" "ACME\r" "a" "S" "M" ".015\r" "R" "LATE CHARGE\r" "\r" "\r" "N" "X"));
  EXPECT_TRUE(bench.saw("( 10 )  Sub. Desc.: NEW BALANCE FORWARD:            | Mult. By:  0"));
  EXPECT_TRUE(bench.saw("              *** NBF MAY NOT BE CHANGED ***"));
  EXPECT_TRUE(bench.saw("Result. Category Description: LATE CHARGE"));
  // Records are 64 bytes, so the tenth starts at byte 576: 30 for the description, 4 for the
  // multiplier, 30 for the result.
  const std::string record10 = file("ACME.TOT").substr(9 * 64, 64);
  EXPECT_EQ(record10.substr(0, 30), pad("NEW BALANCE FORWARD"));
  EXPECT_EQ(record10.substr(30, 4), std::string("\x8F\xC2\x75\x7A", 4));  // .015
  EXPECT_EQ(record10.substr(34), pad("LATE CHARGE"));
}

TEST_F(ZorpsubTest, ChangeScreenTakesNewDescriptionsAndRefusesLongOnes) {
  writeCategories({Category{"FEES", 0, kCategoryAvailable}, Category{"OLD", 0.25, "OLD RESULT"}});
  writeListing();
  // In category 7 the x does nothing. In category 2 the first S gets an empty answer, the second
  // 31 letters, which are refused, and s must be pressed again before NEW NAME is taken.
  expectExit(run("D" "ACME\r" "7" "x" "\r" "2" "S" "\r" "S" + std::string(31, 'L') + "\r" "s" "NEW NAME\r"
                 "R" + std::string(30, 'R') + "\r" "\r" "\r" "N" "X"));
  // The 30 letters typed for the result just fit the field, so only the 31 are too long.
  EXPECT_EQ(count("              *** TOO LONG ***"), 1);
  CategoryFile categories(bench.files, "B", "ACME");
  EXPECT_EQ(categories.read(2).description, pad("NEW NAME"));
  EXPECT_EQ(categories.read(2).multiplier, 0.25);
  EXPECT_EQ(categories.read(2).result, std::string(30, 'R'));
  EXPECT_EQ(categories.read(7).description, pad("CATEGORY AVAILABLE"));  // looked at only
}

}  // namespace
}  // namespace zorp::test
