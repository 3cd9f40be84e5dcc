#pragma once
// The entry being put together on the entry screen, and the pure rules of its
// amount and code line and its date.

#include <string>
#include <string_view>

#include "datafiles/bill_file.h"

namespace zorp {

struct PendingEntry {
  BillEntry entry;          // quantity, code number, dollars, date field, narrative reference
  std::string amountText;   // the amount and code line, as normalised
  std::string shownDate;    // the date as typed ("BLANK" after erasing it)
  std::string narrative = std::string(12, ' ');
  bool pending = false;     // an amount and code has been accepted
  bool dated = false;
  bool narrated = false;

  // Empty again: no amount, no date ("99|99|99"), a narrative of 12 blanks.
  void reset();
};

// The billing code of an amount and code line: its last three characters.
std::string lineCode(std::string_view line);
// The quantity of a line: its leading number, negated when the line ends in
// "/" (a credit code). A value too large for any real is infinite.
double lineQuantity(std::string_view line);
// True when `value` is finite and fits an 8-byte real field.
bool fitsRealField(double value);
// The date field of a stored date: "99|99|99" when its month (fourth and fifth
// characters) is "00" or it reads as the number 99.
std::string entryDateField(const std::string& stored);
// The date shown on the entry screen: "BLANK" when the typed date reads below 1 or as 99.
std::string screenDate(const std::string& shown);

}  // namespace zorp
