// ZORPSUB: a multiplier is judged as its 4-byte real holds it, at set-up and on
// the change screen.

#include "tests/subtotals/zorpsub_fixture.h"

namespace zorp::test {
namespace {

// 99999.999 is below the limit as typed, but its 4-byte real is 100000.
TEST_F(ZorpsubTest, AMultiplierThatIsTheLimitAsStoredIsRefusedAtSetUp) {
  expectExit(run("S" "ACME\r" "TAXED\r" "99999.999\r" "-99999.999\r" ".5\r" "HALF\r"
                 "///\r" "\r" "\r" "X"));
  EXPECT_EQ(count("  *** NOT ACCEPTABLE ***"), 2);
  CategoryFile categories(bench.files, "B", "ACME");
  EXPECT_EQ(categories.read(1).multiplier, 0.5);
  EXPECT_EQ(categories.read(1).result, pad("HALF"));
}

// 1E-45 is 0 as a real of the suite: the category derives nothing.
TEST_F(ZorpsubTest, AMultiplierTooSmallToHoldDerivesNothing) {
  expectExit(run("S" "ACME\r" "TINY\r" "1E-45\r" "///\r" "\r" "\r" "X"));
  EXPECT_FALSE(bench.saw("  Description Of The Result Of This Multiplication?"));
  EXPECT_EQ(file("ACME.TOT").substr(0, 64), categoryBytes("TINY", kZero4, "CATEGORY AVAILABLE"));
}

TEST_F(ZorpsubTest, TheChangeScreenRefusesAMultiplierThatIsTheLimitAsStored) {
  writeCategories({Category{"FEES", 0.5, "+ TAX"}});
  writeListing();
  expectExit(run("D" "ACME\r" "1" "M" "99999.999\r" "\r" "\r" "\r" "X"));
  EXPECT_EQ(count("              *** NOT ACCEPTABLE ***"), 1);
  EXPECT_EQ(CategoryFile(bench.files, "B", "ACME").read(1).multiplier, 0.5);
}

}  // namespace
}  // namespace zorp::test
