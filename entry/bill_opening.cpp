// ZORPIN start-up: the address file check, the bill file opened with its
// period dates, the ageing file and its slot, and the last entry shown.
#include "entry/entry_program.h"

#include <algorithm>

#include "datafiles/bill_dates.h"
#include "frame/format.h"
#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {
namespace {
// Takes the operator's choice of drive, name and new or old to a bill ready for entry.
// openBillFile runs the steps in order and returns the question or menu that follows: the address
// file is checked, the bill file locked and opened, its period dates settled, and the ageing slot
// claimed from the ending date. What it opens stays in members such as addresses_, ageing_ and
// slot_, which finding and adding clients use later. The name file must be open before it runs.
constexpr const char* kNoFilesOfThisType = "***  THERE ARE NO FILES OF THIS TYPE ON THAT DISK ***";
constexpr const char* kDamagedBillFile =
    "*** THIS BILL FILE CANNOT BE ADDED TO.  PLEASE TELEPHONE YOUR SUPPORT CONTACT ***";

// The figures are tested one by one, not netted: a slot with charges 50 and credits 50 still
// counts as holding a balance.
bool allZero(const BalanceRecord& balance) {
  return std::all_of(balance.slots.begin(), balance.slots.end(), [](const SlotFigures& f) {
    return f.start == 0 && f.charges == 0 && f.credits == 0;
  });
}
}  // namespace

EntryProgram::Step EntryProgram::openBillFile() {
  std::string designation = normalise(billDrive_ + ":" + billName_, Normalise::kCollapseBlanks);
  if (!addressFileReady()) return Step::kOpeningMenu;
  if (printed_) {
    at(kEntryPrinter, [&] {
      printLine("   YOUR FILE NAME AND DRIVE IS:  " + designation, 0);
      printLine(std::string(28, ' ') + std::string(40, '-'), 0);
      printLine(" ", 0);
    });
    printerLines_ += 3;
  }
  // Locked before the dates are asked and the file is opened, so a bill in use costs no typing and
  // creates no file. Taking the lock also releases a bill locked earlier.
  if (!at(kEntryOpenBill, [&] { return billLock_.takeBillFile(platform_.files, designation); })) {
    console_.clear();
    console_.blank();
    console_.at15(kBillFileInUseNotice);
    return Step::kNewOrOld;
  }
  BillPeriodDates typed;
  if (!addToExisting_) typed = askPeriodDates();
  // The open itself creates a missing file, so exists() has to tell whether it was there before.
  bool exists = at(kEntryOpenBill, [&] {
    bill_ = std::make_unique<BillFile>(platform_.files, designation);
    return bill_->exists();
  });
  if (addToExisting_ && !exists) return reportMissingBill();
  if (!addToExisting_ && exists) {
    bill_.reset();
    billLock_.release();
    console_.clear();
    console_.blank();
    console_.at15("***  SORRY, THAT FILE ALREADY EXISTS ON THAT DRIVE ***");
    return Step::kNewOrOld;
  }
  if (!addToExisting_) {
    period_ = typed;
    // Stored only once the name has proved new, so a refused name leaves the date file unchanged.
    // A record left under the same designation is overwritten, not doubled.
    at(kEntryPeriodDates, [&] { storePeriodDates(platform_.files, drive_, designation, period_); });
  } else {
    if (at(kEntryOpenBill, [&] { return bill_->lastEntry(); }) < 0) {
      console_.clear();
      console_.at15(kDamagedBillFile);
      endProgram();
    }
    std::optional<BillPeriodDates> found =
        at(kEntryPeriodDates, [&] { return findPeriodDates(platform_.files, drive_, designation); });
    if (found) {
      period_ = *found;
    } else {
      console_.clear();
      console_.blank();
      console_.at15("*** DATES NOT FOUND.  PLEASE ENTER ***");
      console_.print("");
      period_ = askPeriodDates();
      // The search also accepts a designation that merely begins with this one, so finding none
      // means there is no exact record either, and appending without a search makes no duplicate.
      at(kEntryPeriodDates, [&] { appendPeriodDates(platform_.files, drive_, designation, period_); });
    }
  }
  int recovered = at(kEntryOpenBill, [&] { return bill_->recoverEntries(); });
  console_.clear();
  // Needs period_.end, so it follows the dates. The screen is cleared before it, not after, to
  // keep its message and those of the two show methods visible.
  if (!openAgeing()) return Step::kOpeningMenu;
  billForEntry_ = true;
  showRecovered(recovered);
  showLastEntry();
  savedSinceHeader_ = 0;
  lastDate_ = bill::kNoDate;
  lastShownDate_.clear();
  return Step::kBillingName;
}

// An old bill file that is not there: the empty files the open created are
// removed again (a file that held bytes is kept) and the drive's bill files listed.
EntryProgram::Step EntryProgram::reportMissingBill() {
  console_.clear();
  console_.at15("*** I CAN'T FIND THAT FILE ON THAT DRIVE ***");
  console_.at15("  Your Files On " + billDrive_ + " Are:");
  // Removed before the listing, or the file just created could appear among the drive's bill
  // files.
  at(kEntryRemoveMissing, [&] { bill_->closeAndRemoveCreated(); });
  bill_.reset();
  billLock_.release();
  try {
    console_.separator(Sep::kZone);
    console_.print(" ", Sep::kNone);
    listFiles(console_, platform_.files, billDrive_, bill::kBillSuffix);
    console_.newline();
  } catch (const Failure&) {
    console_.blank();
    console_.print(kNoFilesOfThisType);
    console_.blank();
    return Step::kOpeningMenu;
  }
  return Step::kNewOrOld;
}

bool EntryProgram::addressFileReady() {
  std::string path = AddressFile::pathFor(drive_, name_);
  bool ready = at(kEntryAddressFile, [&] {
    if (!platform_.files.exists(path)) return false;
    addresses_.emplace(platform_.files, path);
    // A last record below 2 is refused like a missing file, and addresses_ is then emptied again.
    return addresses_->readHeader().lastRecord >= 2;
  });
  if (ready) return true;
  addresses_.reset();
  console_.clear();
  console_.at15("*** ADDRESS FILE NOT FOUND. ENTER THEM THROUGH MAIN MENU ***");
  return false;
}

// The ageing file with the housekeeping of a new one, and the bill's slot. An
// ageing file that holds balances but whose header reads as not set up is
// reported and kept as it is.
bool EntryProgram::openAgeing() {
  return at(kEntryAgeing, [&] {
    ageing_ = std::make_unique<AgeingFile>(platform_.files, drive_, name_);
    if (!AgeingFile::isSetUp(ageing_->readHeader())) {
      std::vector<BalanceRecord> balances = ageing_->readBalances();
      // A file made by this open needs no look at its figures. In others the first two elements
      // are left out; min keeps the start inside a shorter list, whose empty range counts as all
      // zero.
      bool empty = ageing_->createdByOpen() ||
                   std::all_of(balances.begin() + std::min<std::size_t>(2, balances.size()),
                               balances.end(), allZero);
      if (!empty) {
        console_.at15("*** YOUR AGEING FILE " + ageing_->path() + " IS DAMAGED.  IT IS KEPT AS IT IS ***");
        ageing_.reset();
        return false;
      }
      ageing_->housekeep(*names_, console_);
    }
    slot_ = claimBillSlot(*ageing_, period_.end);
    return true;
  });
}

void EntryProgram::showRecovered(int recovered) {
  if (recovered == 0) return;
  console_.at15("*** " + printItem(static_cast<long>(recovered)) +
                "ENTRIES SAVED AFTER THE LAST HEADER WERE FOUND AGAIN ***");
  console_.blank();
}

void EntryProgram::showLastEntry() {
  // With no entries the next number is the first one, so last falls one below kFirstEntry and
  // nothing is read.
  int last = bill_->nextEntryNumber() - 1;
  if (last < bill::kFirstEntry) return;
  BillEntry entry = at(kEntryLastEntry, [&] { return bill_->readEntry(last); });
  console_.print("   Your Last Entry Was # " + printItem(static_cast<long>(last)) + ":");
  console_.print("   Name: " + entry.name() + " |  Date: " + displayDate(entry.date()) +
                 " |  Amount & Code: " + printItem(entry.quantity(), Precision::kDouble) + " " +
                 codeOf(entry.code()));
  if (entry.erased()) console_.at15("--- *** THIS ENTRY ERASED *** ---");
  console_.blank();
}

}  // namespace zorp
