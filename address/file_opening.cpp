// Opening a practice's files: the address and name files with their
// not-found screens and the offer to open new ones, the ageing file with its
// upkeep and date label, the name index and the summary file.

#include "address/address_program.h"
#include "datafiles/name_rewrite.h"
#include "frame/drive.h"
#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {

namespace {
constexpr const char* kNoFilesLine = "***  THERE ARE NO ADDRESS FILES ON THAT DISK ***";

bool allZero(const BalanceRecord& balance) {
  for (const SlotFigures& slot : balance.slots) {
    if (slot.start != 0 || slot.charges != 0 || slot.credits != 0) return false;
  }
  return true;
}
}  // namespace

AddressProgram::Step AddressProgram::openFiles() {
  closeFiles();
  if (!at(kTakePractice, [&] { return lock_.takePractice(files_, drive_, name_); })) {
    console_.blank();
    console_.at15(kPracticeInUseNotice);
    console_.blank();
    startMode_ = StartMode::kMenu;
    return Step::kFileName;
  }
  index_ = NameIndex();
  position_ = 1;
  lastPosition_ = 0;
  if (!openAddressFile()) return Step::kFileName;
  if (!openNameFile()) {
    showNameNotFound();
    if (!chooseOpenNew()) return Step::kFileName;
    at(kCreateNameFile, [&] { createNameFile(); });
    console_.clear();
    startMode_ = StartMode::kMenu;
    return Step::kAdd;
  }
  at(kOpenNameFile, [&] { addresses_->reconcile(names_->header().lastRecord); });
  openAgeing();
  const char flag = names_->header().orderFlag;
  if (names_->header().lastRecord > 1) at(kLoadIndex, [&] { index_.load(*names_); });
  index_.orderFlag = flag;
  openSummary();
  return afterOpening();
}

// False when the operator asks for another file name.
bool AddressProgram::openAddressFile() {
  const std::string path = at(kAddressPath, [&] { return AddressFile::pathFor(drive_, name_); });
  bool present = false;
  try {
    present = files_.exists(path);
  } catch (const Failure&) {
    present = false;  // a name the file layer refuses is not found either
  }
  if (!present) {
    showAddressNotFound();
    if (!chooseOpenNew()) return false;
    at(kCreateAddressFile, [&] {
      addresses_.emplace(files_, path);
      // A file that is there with records (its test failed for another
      // reason) is never made new over them.
      if (!addresses_->file().createdByOpen()) throw Failure(err::kFileExists, 0, path);
      addresses_->create();
    });
    return true;
  }
  at(kOpenAddressFile, [&] {
    addresses_.emplace(files_, path);
    addresses_->readHeader();
  });
  return true;
}

// False when the name file is missing (or has no bytes) and may be made anew.
// A name file whose header is damaged, and a missing one whose rewrite was
// broken off between its renames, are reported by the trap and kept.
bool AddressProgram::openNameFile() {
  const std::string path = NameFile::pathFor(drive_, name_);
  const bool present = at(kTestNameFile, [&] { return files_.exists(path); });
  if (!present) {
    for (const char* intermediate : {kAddressModuleOldName, kSortProgramOldName}) {
      const std::string left = drive_ + ":" + intermediate;
      if (at(kTestNameFile, [&] { return files_.exists(left); })) {
        throw Failure(err::kFileExists, kTestNameFile, left);
      }
    }
    return false;
  }
  at(kOpenNameFile, [&] { names_.emplace(files_, path); });
  if (names_->file().createdByOpen()) {
    names_.reset();
    return false;
  }
  if (names_->header().missing()) throw Failure(err::kBadRecordNumber, kOpenNameFile, path);
  return true;
}

void AddressProgram::showAddressNotFound() {
  console_.clear();
  console_.blank();
  console_.at15("*** ADDRESS FILE " + drive_ + ":" + name_ + " NOT FOUND. ***");
  console_.print("  Your Files On " + drive_ + ": Are:");
  listOrNone(".ADD");
  console_.blank();
}

void AddressProgram::showNameNotFound() {
  console_.clear();
  console_.print("     *** YOUR FILE " + drive_ + ":" + name_ + ".KEY NOT FOUND ***");
  console_.print("  IF YOU CAN'T FIND IT AND PUT IT ON DISK " + drive_ + " ALL YOUR");
  console_.print("  ADDRESSES WILL HAVE TO BE RE-ENTERED  [Oh No!!!]");
  console_.blank();
  console_.print("  Your Files On " + drive_ + ": Are:");
  listOrNone(".KEY");
}

// Five blanks and the listing of the drive's files with `suffix`, or the
// lines that say there are none.
void AddressProgram::listOrNone(const std::string& suffix) {
  console_.print("     ", Sep::kNone);
  try {
    at(kListFiles, [&] { listFiles(console_, files_, drive_, suffix); });
  } catch (const Failure&) {
    console_.blank();
    console_.print(kNoFilesLine);
    console_.blank();
  }
}

// True for "O" (open a new file), false for RETURN (another file name).
bool AddressProgram::chooseOpenNew() {
  console_.at15("O To Open New File or RETURN to Re-enter Name");
  for (;;) {
    console_.print("     ", Sep::kNone);
    console_.blank();
    const std::string key = console_.readKey();
    if (key == "\r") {
      console_.clear();
      return false;
    }
    const std::string shown = normalise(key, Normalise::kBlankToNull);
    console_.at15(shown);
    if (shown == "O") return true;
  }
}

// A new name file, the ageing file reset for it, the summary file's count and
// a new address header, so that the address records of the old names are used again.
void AddressProgram::createNameFile() {
  names_.emplace(files_, NameFile::pathFor(drive_, name_));
  names_->create();
  index_ = NameIndex();
  openAgeing();
  at(kOpenAgeing, [&] { ageing_->resetForNewNameFile(); });
  openSummary();
  if (summary_) at(kOpenSummary, [&] { summary_->setNewNameFileCount(); });
  addresses_->create();
}

void AddressProgram::openAgeing() {
  at(kOpenAgeing, [&] { ageing_.emplace(files_, drive_, name_); });
  upkeepAgeing();
  at(kOpenAgeing, [&] { buildDateLabel(); });
}

// Compaction when too many balance records are dead, housekeeping of a file
// not yet set up, the slot taken into 1 to 4 and the header written back.
void AddressProgram::upkeepAgeing() {
  AgeingHeader header = at(kOpenAgeing, [&] { return ageing_->readHeader(); });
  if (AgeingFile::needsCompaction(header)) {
    console_.clear();
    console_.blank();
    console_.print("    --- YOUR AGEING FILE NEEDS TO BE COMPACTED ---");
    console_.at15("PLEASE WAIT");
    at(kCompactAgeing, [&] { ageing_->compact(*names_, console_); });
    console_.clear();
    console_.blank();
    console_.at15("--- NEW FILE WRITTEN ---");
    header = at(kOpenAgeing, [&] { return ageing_->readHeader(); });
  }
  if (!AgeingFile::isSetUp(header)) {
    housekeep();
    header = at(kOpenAgeing, [&] { return ageing_->readHeader(); });
  }
  slot_ = header.slot;
  at(kOpenAgeing, [&] { ageing_->writeHeader(header); });
}

// Only a file that its own open created, or one without any balance, is set
// up from the name file: one holding balances under a damaged header is kept.
void AddressProgram::housekeep() {
  at(kHousekeepAgeing, [&] {
    if (!ageing_->createdByOpen()) {
      const std::vector<BalanceRecord> records = ageing_->readBalances();
      for (std::size_t r = kFirstBalanceRecord; r <= records.size(); ++r) {
        if (!allZero(records[r - 1])) throw Failure(err::kBadRecordNumber, 0, ageing_->path());
      }
    }
    ageing_->housekeep(*names_, console_);
  });
}

void AddressProgram::buildDateLabel() {
  const PeriodDates dates = ageing_->readDates();
  dateLabel_ = periodLabel(dates[slot_ - 1]);
}

std::string AddressProgram::shownDateLabel() const {
  return textToNumber(dateLabel_) < 1 ? "Start Up" : dateLabel_;
}

// The ledger card summary file is opened only when the practice has one: its
// two small changes would otherwise leave a file of no format behind, which the
// ledger card set-up would take for card data.
void AddressProgram::openSummary() {
  at(kOpenSummary, [&] {
    if (files_.exists(dataPath(drive_, name_, kSummarySuffix))) summary_.emplace(files_, drive_, name_);
  });
}

}  // namespace zorp
