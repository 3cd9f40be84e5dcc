// ZORPSUB: a multiplier is judged as its 4-byte real holds it, at set-up and on
// the change screen; one too large for any real is refused like any other
// number outside the limits, never an overflow that ends the dialogue.

#include "tests/subtotals/zorpsub_fixture.h"

namespace zorp::test {
namespace {

TEST(TypedMultiplier, GivesTheHeldValueAndRefusesNumbersBeyondEveryReal) {
  EXPECT_EQ(typedMultiplier(""), 0);
  EXPECT_EQ(typedMultiplier("ABC"), 0);
  EXPECT_EQ(typedMultiplier("2"), 2);
  EXPECT_FLOAT_EQ(typedMultiplier(".06"), 0.06f);
  EXPECT_EQ(typedMultiplier("1E-45"), 0);
  for (const char* reply : {"1E400", "-1E400", "99999.999"}) {
    EXPECT_FALSE(acceptableMultiplier(typedMultiplier(reply))) << reply;
  }
}

// Two refused multipliers, then one taken with its result's description.
struct RefusedPair {
  const char* why;
  const char* tooLarge;
  const char* tooSmall;
  const char* taken;
  double held;
  const char* result;
  const char* afterChange;  // the change screen's keys after the refused one
  double changedTo;
  bool saved;
};
// 99999.999 is below the limit as typed, but its 4-byte real is 100000.
const RefusedPair kRefusedPairs[] = {
    {"beyond every real", "1E400", "-1E400", "2", 2, "DOUBLE", "M" "3\r" "\r" "\r" "N" "X", 3, true},
    {"the limit as stored", "99999.999", "-99999.999", ".5", 0.5, "HALF", "\r" "\r" "\r" "X", 0.5,
     false},
};

class MultiplierTest : public ZorpsubTest, public ::testing::WithParamInterface<RefusedPair> {};

TEST_P(MultiplierTest, RefusedAtSetUp) {
  const RefusedPair& c = GetParam();
  expectExit(run(std::string("S" "ACME\r" "TAXED\r") + c.tooLarge + "\r" + c.tooSmall + "\r" +
                 c.taken + "\r" + c.result + "\r" "///\r" "\r" "\r" "X"));
  EXPECT_EQ(count("  *** NOT ACCEPTABLE ***"), 2);
  EXPECT_FALSE(bench.saw("              *** ERROR #  6  AT LINE #  500  ***:"));
  CategoryFile categories(bench.files, "B", "ACME");
  EXPECT_EQ(categories.read(1).multiplier, static_cast<float>(c.held));
  EXPECT_EQ(categories.read(1).result, pad(c.result));
  EXPECT_EQ(categories.read(2).description, pad("CATEGORY AVAILABLE"));
}

TEST_P(MultiplierTest, RefusedOnTheChangeScreen) {
  const RefusedPair& c = GetParam();
  writeCategories({Category{"FEES", 0.5, "+ TAX"}});
  writeListing();
  expectExit(run(std::string("D" "ACME\r" "1" "M") + c.tooLarge + "\r" + c.afterChange));
  EXPECT_EQ(count("              *** NOT ACCEPTABLE ***"), 1);
  EXPECT_FALSE(bench.saw("              *** ERROR #  6  AT LINE #  700  ***:"));
  EXPECT_EQ(CategoryFile(bench.files, "B", "ACME").read(1).multiplier, static_cast<float>(c.changedTo));
  if (c.saved) {
    EXPECT_TRUE(bench.saw("   Saving Your List As B:ACME.LST"));
  }
}

INSTANTIATE_TEST_SUITE_P(Multipliers, MultiplierTest, ::testing::ValuesIn(kRefusedPairs),
                         [](const auto& info) {
                           return std::string(info.param.held == 2 ? "BeyondEveryReal"
                                                                   : "TheLimitAsStored");
                         });

// 1E-45 is 0 as a real of the suite: the category derives nothing.
TEST_F(ZorpsubTest, AMultiplierTooSmallToHoldDerivesNothing) {
  expectExit(run("S" "ACME\r" "TINY\r" "1E-45\r" "///\r" "\r" "\r" "X"));
  EXPECT_FALSE(bench.saw("  Description Of The Result Of This Multiplication?"));
  EXPECT_EQ(file("ACME.TOT").substr(0, 64), categoryBytes("TINY", kZero4, "CATEGORY AVAILABLE"));
}

}  // namespace
}  // namespace zorp::test
