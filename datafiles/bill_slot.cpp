/*
 * Matches a bill's ending date against the ageing file's period dates and reads or writes client
 * figures in the slot found. The choice works on dates already in memory, so one rule serves both
 * an open ageing file and a loaded image. A bill too old for the file reads as zeros, and writing
 * its figures throws.
 */
#include "datafiles/bill_slot.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "frame/errors.h"

namespace zorp {
namespace {

constexpr char kDefaultSeparator = '-';

// The character after the ending date's leading digits (its month).
char separatorOf(std::string_view date) {
  std::size_t i = 0;
  while (i < date.size() && std::isdigit(static_cast<unsigned char>(date[i]))) ++i;
  return i < date.size() ? date[i] : kDefaultSeparator;
}

// Clamped first because lround has no defined result beyond the range of long; 7.9999 and 8.0 both
// give 8.
long whole(double value) { return std::lround(std::clamp(value, -1e6, 1e6)); }

DateNumbers numbersOf(const PeriodDate& date) {
  return DateNumbers{whole(date.month), whole(date.day), whole(date.year)};
}

bool hasNoDate(const PeriodDate& date) { return whole(date.month) < 1; }

}  // namespace

bool laterThanEverySlot(const PeriodDates& dates, const DateNumbers& ending) {
  return std::all_of(dates.begin(), dates.end(),
                     [&](const PeriodDate& date) { return ending.laterThan(numbersOf(date)); });
}

std::string paddedDate(std::string_view date) {
  std::string padded(date);
  if (padded.size() == 6 || padded.size() == 7) padded.resize(8, ' ');
  return padded;
}

BillSlot billSlot(const PeriodDates& dates, int currentSlot, std::string_view endingDate) {
  BillSlot found;
  found.currentSlot = currentSlot;
  char separator = separatorOf(endingDate);
  DateNumbers ending = dateNumbers(endingDate);
  // A match by date comes before the other cases. With slots dated 5-15-83, 6-15-83, 7-15-83 and
  // 8-15-83 and slot 4 current, 7/15/83 gives slot 3, 9-15-83 gives slot 4 with later set, and
  // 4-15-83 gives slot 5.
  for (int s = 1; s <= kSlots; ++s) {
    if (numbersOf(dates[s - 1]) == ending) {
      found.slot = s;
      found.label = periodLabel(dates[s - 1], separator);
      return found;
    }
  }
  found.slot = currentSlot;
  if (std::all_of(dates.begin(), dates.end(), hasNoDate)) {
    std::string label(endingDate);
    std::erase(label, ' ');
    found.label = label;
    found.firstPeriod = true;
    return found;
  }
  found.label = periodLabel(dates[currentSlot - 1], separator);
  found.later = laterThanEverySlot(dates, ending);
  if (!found.later) found.slot = kTooOldSlot;
  return found;
}

BillSlot findBillSlot(AgeingFile& ageing, std::string_view endingDate) {
  int current = ageing.readHeader().slot;
  return billSlot(ageing.readDates(), current, endingDate);
}

BillSlot claimBillSlot(AgeingFile& ageing, std::string_view endingDate) {
  BillSlot slot = findBillSlot(ageing, endingDate);
  // The returned slot keeps firstPeriod set even though the date is now on file.
  if (slot.firstPeriod) {
    DateNumbers ending = dateNumbers(endingDate);
    ageing.writeDate(slot.slot, ending.month, ending.day, ending.year);
  }
  return slot;
}

SlotFigures billFigures(AgeingFile& ageing, const BillSlot& slot, int ageingRecord) {
  if (ageingRecord < kFirstBalanceRecord || slot.tooOld()) return SlotFigures{};
  return ageing.readBalance(ageingRecord).slot(slot.slot);
}

BalanceRecord writeBillFigures(AgeingFile& ageing, const BillSlot& slot, int ageingRecord,
                               const SlotFigures& figures) {
  // Checked before anything is written: slot 5 lies outside the four slots of a balance record,
  // and numbers below 3 are not balance records.
  if (ageingRecord < kFirstBalanceRecord || slot.tooOld()) {
    throw Failure(err::kSubscript, 0, ageing.path());
  }
  return ageing.writeSlot(ageingRecord, slot.slot, slot.currentSlot, figures);
}

}  // namespace zorp
