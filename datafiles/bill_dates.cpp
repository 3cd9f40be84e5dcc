/*
 * Parses dates typed month first, checks them against a billing period and converts them to and
 * from a stored form with the year in front. Comparisons use the digit runs from dateNumbers(),
 * while the period checks look at the month alone. storedDate() and displayDate() are counterparts
 * that move the parts and their separators around as text.
 */
#include "datafiles/bill_dates.h"

#include <cctype>
#include <tuple>
#include <vector>

#include "datafiles/bill_file.h"
#include "frame/numbers.h"

namespace zorp {
namespace {

constexpr std::size_t kShortestDate = 6;
constexpr std::size_t kLongestDate = 8;
constexpr double kFirstMonth = 1;
constexpr double kLastMonth = 12;
constexpr long kLargestPart = 1000000;  // more digits than a date part ever has
constexpr std::size_t kStoredLength = 8;

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The runs of digits of `text` as numbers, each held below kLargestPart.
std::vector<long> digitRuns(std::string_view text) {
  std::vector<long> runs;
  bool inRun = false;
  for (char c : text) {
    if (!isDigit(c)) {
      inRun = false;
      continue;
    }
    if (!inRun) runs.push_back(0);
    inRun = true;
    long& run = runs.back();
    // Once a run reaches 1000000 further digits are dropped, so "1234567890" gives 1234567 and a
    // long cannot overflow.
    if (run < kLargestPart) run = run * 10 + (c - '0');
  }
  return runs;
}

// "5" -> "05"; a part of two or more characters stays as typed.
std::string twoDigits(std::string_view part) {
  return part.size() == 1 ? "0" + std::string(part) : std::string(part);
}

}  // namespace

bool DateNumbers::laterThan(const DateNumbers& other) const {
  return std::tie(year, month, day) > std::tie(other.year, other.month, other.day);
}

DateNumbers dateNumbers(std::string_view typed) {
  std::vector<long> runs = digitRuns(typed);
  // Missing parts become 0 and extra runs are cut off: "1-5" gives 1, 5, 0.
  runs.resize(3, 0);
  return DateNumbers{runs[0], runs[1], runs[2]};
}

double dateMonth(std::string_view typed) { return typedNumber(typed); }

bool isPeriodDate(std::string_view typed) {
  if (typed.size() < kShortestDate || typed.size() > kLongestDate) return false;
  double month = dateMonth(typed);
  return month >= kFirstMonth && month <= kLastMonth;
}

bool inPeriod(std::string_view typed, const BillPeriodDates& period) {
  double month = dateMonth(typed);
  double start = dateMonth(std::string_view(period.start).substr(0, 2));
  double end = dateMonth(std::string_view(period.end).substr(0, 2));
  // The period runs over the turn of the year: from month 11 to 2, months 11, 12, 1 and 2 match
  // and 6 does not.
  if (start > end) return month >= start || month <= end;
  return month >= start && month <= end;
}

std::string storedDate(std::string_view typed) {
  // Too short for a separator and a two-character year; the positions below would fall before the
  // start.
  if (typed.size() < 3) return twoDigits(typed);
  std::string_view year = typed.substr(typed.size() - 2);
  char separator = typed[typed.size() - 3];
  std::string_view before = typed.substr(0, typed.size() - 3);
  std::size_t monthEnd = 0;
  while (monthEnd < before.size() && isDigit(before[monthEnd])) ++monthEnd;
  std::string monthDay = twoDigits(before.substr(0, monthEnd));
  if (monthEnd < before.size()) {
    monthDay += before[monthEnd];
    monthDay += twoDigits(before.substr(monthEnd + 1));
  }
  // "1-5-86" splits into "86", "-" and "1-5", and comes out as "86-01-05".
  return std::string(year) + separator + monthDay;
}

std::string displayDate(std::string_view stored) {
  if (stored == bill::kNoDate) return "BLANK";
  // Shorter text lacks the fixed positions read below, so it is shown as stored. "86-01-05"
  // becomes "01-05-86".
  if (stored.size() < kStoredLength) return std::string(stored);
  std::string shown(stored.substr(3, 2));
  shown += stored[5];
  shown += stored.substr(6, 2);
  shown += stored[2];
  shown += stored.substr(0, 2);
  return shown;
}

}  // namespace zorp
