#pragma once
// The period slot of the ageing file that a bill belongs to, found from the
// bill's period ending date, and a client's figures in that slot. Shared by
// data entry (previous balances) and the report program (bills and posting).
//
//   BillSlot slot = claimBillSlot(ageing, dates.end);  // data entry: may date slot
//   BillSlot slot = findBillSlot(ageing, dates.end);   // read only
//   SlotFigures before = billFigures(ageing, slot, client.ageingRecord);
//   writeBillFigures(ageing, slot, client.ageingRecord, figures);  // carries forward

#include <string>
#include <string_view>

#include "datafiles/ageing_file.h"
#include "datafiles/bill_dates.h"

namespace zorp {

// The slot number of a bill too old for the ageing file.
constexpr int kTooOldSlot = 5;

struct BillSlot {
  int slot = 1;         // 1 to 4, or kTooOldSlot
  int currentSlot = 1;  // the ageing file's current period slot
  std::string label;    // the period label shown after "For Period Ending "
  // No period is on file yet: the bill's ending date is to be written into
  // record 2 for `slot` (done by claimBillSlot).
  bool firstPeriod = false;
  // The ending date is later than every slot's date: the bill's period is not
  // on file yet (it starts with a new period), and `slot` is the current one.
  bool later = false;
  bool tooOld() const { return slot == kTooOldSlot; }
};

// True when `ending` is later than the date of every slot (a slot without a
// date counts as earliest): the test of a bill's period and of a new period.
bool laterThanEverySlot(const PeriodDates& dates, const DateNumbers& ending);

// The ending date as the labels stand: followed by one blank when it is 7
// characters long, two when it is 6.
std::string paddedDate(std::string_view date);

// The bill's slot among `dates` with `currentSlot` the newest:
// - the first slot (1 to 4) whose date has the ending date's numbers (month,
//   day, year, whatever the separators and leading zeros), labelled with it;
// - with no date on file yet (every month 0), the current slot, labelled with
//   the ending date, and firstPeriod set;
// - an ending date later than every slot's date: the current slot, labelled
//   with the current slot's date, and later set;
// - otherwise too old (kTooOldSlot), labelled with the current slot's date.
// Labels use the separator that follows the ending date's month.
BillSlot billSlot(const PeriodDates& dates, int currentSlot, std::string_view endingDate);

// The slot of a bill ending on `endingDate`, read from the ageing file.
BillSlot findBillSlot(AgeingFile& ageing, std::string_view endingDate);
// As findBillSlot; when no period is on file yet, the ending date's month, day
// and year are written into record 2 for the bill's slot, so that the next
// bill finds it. What data entry does for the first bill on a new ageing file.
BillSlot claimBillSlot(AgeingFile& ageing, std::string_view endingDate);

// A client's figures in the bill's slot: zeros for a client without a balance
// record (a number below 3) or a bill too old for the file.
SlotFigures billFigures(AgeingFile& ageing, const BillSlot& slot, int ageingRecord);

// Writes `figures` into the bill's slot of balance record `ageingRecord` and
// carries the balance forward into every later slot up to the current one.
// Returns the record as written. Failure(9) for a bill too old for the file
// (the caller refuses it first) or a client without a balance record.
BalanceRecord writeBillFigures(AgeingFile& ageing, const BillSlot& slot, int ageingRecord,
                               const SlotFigures& figures);

}  // namespace zorp
