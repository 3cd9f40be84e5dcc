// ZORPIN: the dollars of an amount and code from the client's rate version.
#include "entry/entry_program.h"

#include <cmath>

#include "frame/numbers.h"

namespace zorp {

// Quantity times rate divided by conversion factor, rounded to cents; a value
// that cannot be rounded stays unrounded. Rates of a version other than 0 are
// read from that version's rate file for each amount.
double EntryProgram::priced(double quantity, int code, char version) {
  double rate = rateValues_[code - 1];
  if (version == '0' && std::isnan(rate)) {
    rate = at(kEntryPricing, [&] { return table_[code - 1].rateValue(); });
  }
  if (version != '0') {
    versionInUse_ = version;
    std::string text = at(kEntryClientRates, [&] {
      return readRateOfEntry(platform_.files, drive_, name_, version, code);
    });
    rate = typedNumber(text);
  }
  double dollars = quantity * (rate / factorValues_[code - 1]);
  if (!std::isfinite(dollars)) return dollars;
  try {
    return roundTo(dollars, 2);
  } catch (const Failure&) {
    return dollars;
  }
}

std::string EntryProgram::codeOf(int code) const {
  if (code < bill::kLowestCode || code > bill::kHighestCode) return "   ";
  return table_[code - 1].code;
}

}  // namespace zorp
