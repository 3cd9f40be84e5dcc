// Formatted output: every format of the suite with its examples.

#include <gtest/gtest.h>

#include "frame/errors.h"
#include "frame/format.h"

namespace zorp {
namespace {

struct NumberCase {
  const char* format;
  double value;
  const char* expected;
};

TEST(FormatNumber, FormatsOfTheSuite) {
  // The comma before the point asks for groups of three and takes a position itself. "$$" gives
  // two positions, one of them for the dollar sign. So "$$#####,.##" is 11 wide: $999,999.99 just
  // fits, while $1,000,000.00 needs 13 and is printed in full behind a "%". Text around the field
  // is copied as it stands.
  const NumberCase cases[] = {
      {"$$#####,.##", 1234.5, "  $1,234.50"},
      {"$$#####,.##", 0, "      $0.00"},
      {"$$#####,.##", -45, "    -$45.00"},
      {"$$#####,.##", 999999.99, "$999,999.99"},
      {"$$#####,.##", 1000000, "%$1,000,000.00"},
      {"$$####,.##", 99999.99, "$99,999.99"},
      {"$$####,.##", 100000, "%$100,000.00"},
      {"$$###,.## ", 12.5, "   $12.50 "},
      {"######,.##", 1234.5, "  1,234.50"},
      {"######,.##", 0, "      0.00"},
      {"####,.##   ", 60, "   60.00   "},
      {"(##)  ", 7, "( 7)  "},
      {"  ##   ", 3, "   3   "},
      {"   $$#####,.##", 0, "         $0.00"},
      {"  Dollars Charged: $$#####,.##", 12.5, "  Dollars Charged:      $12.50"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatNumber(c.format, c.value), c.expected) << c.format << " " << c.value;
}

TEST(FormatNumber, RoundingSignAndValuesBelowOne) {
  EXPECT_EQ(formatNumber("######,.##", 0.005), "      0.01");  // halves away from zero
  EXPECT_EQ(formatNumber("######,.##", -0.005), "     -0.01");
  // The value is rounded first and the sign chosen after that, so -0.004 becomes a plain zero.
  EXPECT_EQ(formatNumber("######,.##", -0.004), "      0.00");  // no sign for a zero
  EXPECT_EQ(formatNumber("######,.##", 0.25), "      0.25");
  // Rounding halves to even would give 2 here.
  EXPECT_EQ(formatNumber("##", 2.5), " 3");
  EXPECT_EQ(formatNumber("######,.##", 1234567.891), "%1,234,567.89");
  EXPECT_EQ(formatNumber("####.##", -999.99), "-999.99");
  EXPECT_EQ(formatNumber("###.##", -999.99), "%-999.99");  // the sign takes a position
}

TEST(FormatNumber, FarTooWideGivesExponentForm) {
  // Five positions more than the field holds: no longer the full number.
  std::string text = formatNumber("$$####,.##", 1234567890.0);
  EXPECT_EQ(text.substr(0, 1), "%");
  EXPECT_NE(text.find('E'), std::string::npos) << text;
  // The "%" stands directly before the number, after the literal parenthesis. Six digits in a
  // field of two are four too many.
  EXPECT_EQ(formatNumber("(##)", 123456), "(%123456)");  // four more: still in full
  EXPECT_EQ(formatNumber("(##)", 1234567).substr(0, 2), "(%");
  // Seven digits are five too many, which is where the exponent form begins.
  EXPECT_NE(formatNumber("(##)", 1234567).find('E'), std::string::npos);
}

TEST(FormatNumber, TwentyFiveDigitPositionsAreAnIllegalCall) {
  EXPECT_NO_THROW(formatNumber(std::string(24, '#'), 1));
  try {
    // Digit positions on both sides of the point are added, 20 + 5 = 25, while the point itself
    // does not count.
    formatNumber(std::string(20, '#') + "." + std::string(5, '#'), 1);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), err::kIllegalCall);
  }
  EXPECT_THROW(formatNumber("no field here", 1), Failure);
}

TEST(FormatText, CutOrPadded) {
  // The two backslashes count towards the width, so with four blanks between them the field takes
  // 6 characters.
  EXPECT_EQ(formatText("\\    \\", "LTR"), "LTR   ");
  EXPECT_EQ(formatText("\\    \\", "LETTERS"), "LETTER");
  EXPECT_EQ(formatText("\\      \\", " 1.5"), " 1.5    ");
  EXPECT_EQ(formatText("Code: \\ \\!", "ABCD"), "Code: ABC!");
  // With nothing between the backslashes the field is 2 wide.
  EXPECT_EQ(formatText("\\\\", "XYZ"), "XY");
  // A number format holds no text field, which is a failure rather than unchanged output.
  EXPECT_THROW(formatText("####", "XYZ"), Failure);
}

}  // namespace
}  // namespace zorp
