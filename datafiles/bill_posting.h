#pragma once
// Posting a bill file to the ageing file, and starting a new period: the two
// changes of the ageing file that touch every client at once. Each writes the
// whole ageing file new and puts it in place of the old one in one step
// (posting with the name file when it gives clients balance records).

#include <string>
#include <vector>

#include "datafiles/bill_dates.h"
#include "datafiles/bill_slot.h"
#include "frame/filesystem.h"

namespace zorp {

// One client's figures of a bill: debits (positive) and credits (negative).
struct ClientPosting {
  int nameRecord = 0;  // the client's record in the name file
  double charges = 0;
  double credits = 0;
};

struct PostingResult {
  BillSlot slot;      // the bill's period slot; too old or later: nothing was written
  int posted = 0;     // clients whose figures were set
  int allocated = 0;  // balance records given to clients that had none
};

// Sets the total charges and total credits of the bill's period slot (found
// from `endingDate` as data entry finds it) in each client's balance record
// and carries the balance forward into the later slots up to the current one.
// Setting, not adding: posting the same figures twice gives the same files.
// A bill too old for the file, or later than every period on it (whose
// figures would replace those of the newest period), writes nothing.
//
// A client without a balance record (a number below 3) gets the record after
// the highest one in use, allocated as the other programs allocate (in-use
// count + 1, the record after the new last one zeroed). The name file with
// those numbers and the ageing file with the header that counts them replace
// the old files together (replaceAgeingAndNames): after a failure or a stop
// both are old or both new, so a program that allocates a record next never
// hands out a number that a posted name holds.
PostingResult postBill(FileSystem& fs, const std::string& drive, const std::string& name,
                       std::string_view endingDate, const std::vector<ClientPosting>& clients);

// The current period slot moves on by one (4 is followed by 1); `ending` goes
// into record 2 for the new slot; every balance record's new slot gets the old
// current slot's total due (rounded to cents) as its start balance and zero
// charges and credits. The caller checks that `ending` is later than every
// slot's date. Returns the new current slot.
int startNewPeriod(FileSystem& fs, const std::string& drive, const std::string& name,
                   const DateNumbers& ending);

}  // namespace zorp
