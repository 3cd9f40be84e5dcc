// ZORPSUB: a typed multiplier too large for any real is refused like any other
// number outside the limits, never an overflow that ends the set-up.

#include "tests/subtotals/zorpsub_fixture.h"

namespace zorp::test {
namespace {

TEST(TypedMultiplier, GivesTheHeldValueAndRefusesNumbersBeyondEveryReal) {
  EXPECT_EQ(typedMultiplier(""), 0);
  EXPECT_EQ(typedMultiplier("ABC"), 0);
  EXPECT_EQ(typedMultiplier("2"), 2);
  EXPECT_FLOAT_EQ(typedMultiplier(".06"), 0.06f);
  // Too small for the suite's 4-byte real, so it is held as 0, the same value an empty or
  // non-numeric reply gives.
  EXPECT_EQ(typedMultiplier("1E-45"), 0);
  // 99999.999 is below the limit of 100000 as typed, but the nearest 4-byte real is 100000 itself,
  // so it is refused along with the two overflowing replies.
  for (const char* reply : {"1E400", "-1E400", "99999.999"}) {
    EXPECT_FALSE(acceptableMultiplier(typedMultiplier(reply))) << reply;
  }
}

TEST_F(ZorpsubTest, AMultiplierBeyondEveryRealIsNotAcceptableAtSetUp) {
  // Each refusal asks for the multiplier of TAXED again, so the third reply, 2, is the one stored
  // and DOUBLE describes its result.
  expectExit(run("S" "ACME\r" "TAXED\r" "1E400\r" "-1E400\r" "2\r" "DOUBLE\r"
                 "///\r" "\r" "\r" "X"));
  EXPECT_EQ(count("  *** NOT ACCEPTABLE ***"), 2);
  EXPECT_FALSE(bench.saw("              *** ERROR #  6  AT LINE #  500  ***:"));
  CategoryFile categories(bench.files, "B", "ACME");
  EXPECT_EQ(categories.read(1).multiplier, 2);
  EXPECT_EQ(categories.read(1).result, pad("DOUBLE"));
  // The refused replies must not use up a category of their own.
  EXPECT_EQ(categories.read(2).description, pad("CATEGORY AVAILABLE"));
}

TEST_F(ZorpsubTest, TheChangeScreenRefusesAMultiplierBeyondEveryReal) {
  writeCategories({Category{"FEES", 0.5, "+ TAX"}});
  writeListing();
  // After a refusal here M has to be pressed again before 3 can be typed, unlike at set-up.
  expectExit(run("D" "ACME\r" "1" "M" "1E400\r" "M" "3\r" "\r" "\r" "N" "X"));
  EXPECT_EQ(count("              *** NOT ACCEPTABLE ***"), 1);
  EXPECT_FALSE(bench.saw("              *** ERROR #  6  AT LINE #  700  ***:"));
  EXPECT_EQ(CategoryFile(bench.files, "B", "ACME").read(1).multiplier, 3);
  EXPECT_TRUE(bench.saw("   Saving Your List As B:ACME.LST"));
}

}  // namespace
}  // namespace zorp::test
