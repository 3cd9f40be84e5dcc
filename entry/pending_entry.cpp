/*
 * Clears the entry being typed and holds the rules that split its amount and code line and settle
 * its date. Apart from reset(), the functions keep no state and work from their arguments alone.
 */
#include "entry/pending_entry.h"

#include <cmath>
#include <cstdint>

#include "frame/errors.h"
#include "frame/numbers.h"

namespace zorp {
namespace {
constexpr std::size_t kCodeLength = 3;
constexpr double kNoDateNumber = 99;
}  // namespace

// In place: the buffers stay for the next entry.
void PendingEntry::reset() {
  entry.record().clear();
  entry.setDate(bill::kNoDate);
  amountText.clear();
  shownDate.clear();
  narrative.assign(12, ' ');
  pending = dated = narrated = false;
}

std::string lineCode(std::string_view line) {
  // A line of up to three characters is returned whole.
  return std::string(line.size() <= kCodeLength ? line : line.substr(line.size() - kCodeLength));
}

double lineQuantity(std::string_view line) {
  double quantity = typedNumber(line);
  if (!line.empty() && line.back() == '/') quantity = -quantity;
  return quantity;
}

bool fitsRealField(double value) {
  if (!std::isfinite(value)) return false;
  std::uint8_t bytes[8];
  try {
    // Encoded for the range check alone; the bytes are dropped, and a Failure means the value does
    // not fit.
    encodeReal8(value, bytes);
  } catch (const Failure&) {
    return false;
  }
  return true;
}

std::string entryDateField(const std::string& stored) {
  // "26|00|15" has "00" at offset 3 and so counts as no date.
  if (stored.size() >= 5 && stored.compare(3, 2, "00") == 0) return bill::kNoDate;
  if (textToNumber(stored) == kNoDateNumber) return bill::kNoDate;
  return stored;
}

std::string screenDate(const std::string& shown) {
  if (shown.empty()) return "BLANK";  // no date typed: its value is 0
  double value = typedNumber(shown);
  return value < 1 || value == kNoDateNumber ? "BLANK" : shown;
}

}  // namespace zorp
