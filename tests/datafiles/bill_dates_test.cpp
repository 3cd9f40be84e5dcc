// Typed dates of a bill period and its entries: the period date form, the
// period check across the year end, the stored and the display form.

#include "datafiles/bill_dates.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

// Both hyphens and slashes pass, and a one-digit month such as 1-1-84 needs no zero. The month
// must lie in 1 to 12, and the year must have exactly two digits, so 8-1-8 and 10-10-1983 are
// refused.
TEST(BillDates, PeriodDateForm) {
  struct Case {
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {
      {"12-31-83", true}, {"1-1-84", true},  {"8-31-83", true},   {"08/31/83", true},
      {"13-1-83", false}, {"8-1-8", false},  {"10-10-1983", false}, {"", false},
      {"0-1-83", false},  {"X-1-83", false}, {"1E999-83", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isPeriodDate(c.typed), c.accepted) << c.typed;
}

// Only the month counts: 8-99-99 passes for August 1983 although its day and year do not fit. When
// the start month is greater than the end month the range wraps, so 11 to 2 takes in 11, 12 and 1
// but neither 3 nor 10.
TEST(BillDates, PeriodCheckByMonthAcrossTheYearEnd) {
  struct Case {
    const char* start;
    const char* end;
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {
      {"11-1-83", "2-29-84", "12-15-83", true}, {"11-1-83", "2-29-84", "1-5-84", true},
      {"11-1-83", "2-29-84", "11-30-83", true}, {"11-1-83", "2-29-84", "3-1-84", false},
      {"11-1-83", "2-29-84", "10-31-83", false}, {"8-1-83", "8-31-83", "8-99-99", true},
      {"8-1-83", "8-31-83", "9-1-83", false},   {"8-1-83", "8-31-83", "7-31-83", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(inPeriod(c.typed, BillPeriodDates{c.start, c.end}), c.accepted)
        << c.typed << " in " << c.start << " to " << c.end;
  }
}

// The separators keep their order while the year moves to the front, so 8.15-83 becomes 83-08.15.
TEST(BillDates, StoredFormGivesEachOneDigitPartItsZero) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  const Case cases[] = {
      {"8-15-83", "83-08-15"}, {"8-5-83", "83-08-05"},   {"12-5-83", "83-12-05"},
      {"08-5-83", "83-08-05"}, {"12-31-83", "83-12-31"}, {"12/5/83", "83/12/05"},
      {"8.15-83", "83-08.15"}, {"1-1-84", "84-01-01"},
  };
  for (const Case& c : cases) EXPECT_EQ(storedDate(c.typed), c.stored) << c.typed;
}

TEST(BillDates, DisplayFormIsMonthDayYearWithTheTypedSeparators) {
  EXPECT_EQ(displayDate("83-08-15"), "08-15-83");
  // The trip through the stored form is not an exact inverse, because the month keeps its added
  // zero.
  EXPECT_EQ(displayDate(storedDate("8.15-83")), "08.15-83");
  EXPECT_EQ(displayDate("99|99|99"), "BLANK");
}

TEST(BillDates, NumbersWhateverTheSeparatorsAndZeros) {
  EXPECT_EQ(dateNumbers("08-01-83"), (DateNumbers{8, 1, 83}));
  EXPECT_EQ(dateNumbers("8/1/83"), (DateNumbers{8, 1, 83}));
  // A missing year reads as 0.
  EXPECT_EQ(dateNumbers("8-31"), (DateNumbers{8, 31, 0}));
  // The year is compared before the month, otherwise month 1 would count as earlier than month 12.
  EXPECT_TRUE(dateNumbers("1-5-84").laterThan(dateNumbers("12-31-83")));
  EXPECT_TRUE(dateNumbers("9-1-83").laterThan(dateNumbers("8-31-83")));
  EXPECT_FALSE(dateNumbers("8-31-83").laterThan(dateNumbers("08-31-83")));
}

}  // namespace
}  // namespace zorp
