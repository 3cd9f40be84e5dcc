#pragma once
// Dates as the operator types them for a bill period and its entries (such as
// 8-15-83 or 12/5/83), and the stored form "YY-MM-DD" of an entry record. Pure
// functions, shared by data entry and the report program.

#include <string>
#include <string_view>

#include "datafiles/period_dates.h"

namespace zorp {

// The numbers of a typed date: month, day and year, read from its runs of
// digits whatever the separators and with or without leading zeros; a part
// that is missing reads 0. Ordered by year, month, day (two-digit years).
struct DateNumbers {
  long month = 0;
  long day = 0;
  long year = 0;
  bool operator==(const DateNumbers&) const = default;
  bool laterThan(const DateNumbers& other) const;
};
DateNumbers dateNumbers(std::string_view typed);

// The month of a typed date: its numeric value (the leading number).
double dateMonth(std::string_view typed);

// A period starting or ending date: not empty, 6 to 8 characters, month 1 to
// 12. Refused replies get kPeriodDateForm.
bool isPeriodDate(std::string_view typed);
constexpr const char* kPeriodDateForm = "   *** MUST BE IN THE FORM OF 8-9-83 ***";

// True when the month of `typed` lies in the period: from the start month to
// the end month, or, for a period across the year end (start month above the
// end month), at least the start month or at most the end month. The period's
// months are the values of the first two characters of its dates. Day and year
// are not checked.
bool inPeriod(std::string_view typed, const BillPeriodDates& period);

// The stored form of a typed date: the year (last two characters), the
// separator before it, then month, separator and day, each part of one digit
// given a leading "0": 8-15-83 -> 83-08-15, 8-5-83 and 08-5-83 -> 83-08-05,
// 12/5/83 -> 83/12/05.
std::string storedDate(std::string_view typed);

// A stored date shown as month-day-year with the same separators (83-08-15
// shows 08-15-83); "99|99|99" (no date) shows "BLANK".
std::string displayDate(std::string_view stored);

}  // namespace zorp
