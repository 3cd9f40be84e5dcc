#include "merge/bill_merge.h"

#include <optional>
#include <utility>

#include "frame/drive.h"
#include "frame/launcher.h"
#include "frame/progress.h"
#include "frame/screen.h"
#include "merge/merge_screens.h"
#include "frame/program_shape.h"
#include "datafiles/designation.h"
#include "frame/screen_texts.h"

namespace zorp {

namespace {
constexpr int kReplyColumn = 17;
constexpr int kNameCells = 8;
}  // namespace

BillMerge::BillMerge(Platform& platform) : platform_(platform), console_(platform.console) {}

int BillMerge::run() {
  console_.setWidth(kScreenColumns);
  showStartupScreen(console_, kMergeStartup);
  static constexpr StepPlan<BillMerge, Step> kSteps[] = {
      {Step::kOpeningMenu, 0, &BillMerge::openingMenu},
      {Step::kDataDrive, 0, &BillMerge::readDriveFile},
      {Step::kNewFile, 0, &BillMerge::askNewFile},
      {Step::kOldFile, 0, &BillMerge::askOldFile},
  };
  return runSteps(*this, console_, Step::kOpeningMenu, kSteps, &BillMerge::trap);
}

BillMerge::Step BillMerge::openingMenu() {
  closeAll();
  askOpeningMenu(console_, platform_.launcher, kMergeMenu, std::exchange(withTitle_, false),
                 kMergeMenuChoice);
  console_.clear();
  return Step::kDataDrive;
}

BillMerge::Step BillMerge::readDriveFile() {
  at(kMergeDataDrive, [&] { readDataDrive(platform_.files); });
  return Step::kNewFile;
}

// The drive-and-name template: one cell, a blank and eight cells from column
// 17; the reply overtypes them. The screen is cleared after the reply.
std::string BillMerge::readDesignation() {
  console_.print("", Sep::kZone);
  console_.print(std::string("  ") + char(kTemplateCell) + " ", Sep::kNone);
  console_.templateLineAbove(kNameCells, kReplyColumn);
  std::string reply = console_.readLine();
  console_.clear();
  return reply;
}

// A designation read and checked: "" for RETURN; a refused one is answered
// with its message and gives nothing, so the question is asked again.
std::optional<std::string> BillMerge::readCheckedDesignation() {
  std::string reply = readDesignation();
  if (reply.empty()) return reply;
  DesignationReply checked = checkDesignation(reply);
  if (checked.accepted()) return checked.designation;
  console_.at15(checked.refusal);
  return std::nullopt;
}

BillMerge::Step BillMerge::askNewFile() {
  console_.blank();
  console_.print("     On What DISK Drive And Under What FILE NAME Do You");
  console_.print("       Want To Save Your  NEW  File? ");
  console_.print("  For Example:  'F:JAN-FEB'   or   'B:3RDQRT'  or  'A:SEMI-ANL'");
  console_.blank();
  console_.print("  RETURN  When You Are Done");
  console_.blank();
  std::optional<std::string> designation = readCheckedDesignation();
  if (!designation) return Step::kNewFile;
  if (designation->empty()) return Step::kOpeningMenu;
  return openNewFile(*designation);
}

// A new file is one that holds no entry: its header reads 0 and its record 2
// holds no entry saved without a header.
BillMerge::Step BillMerge::openNewFile(const std::string& designation) {
  if (!at(kMergeOpenNewFile, [&] { return newFileLock_.takeBillFile(platform_.files, designation); })) {
    console_.blank();
    console_.at15(kBillFileInUseNotice);
    console_.blank();
    return Step::kNewFile;
  }
  bool inUse = at(kMergeOpenNewFile, [&] {
    newFile_ = std::make_unique<BillFile>(platform_.files, designation);
    return newFile_->lastEntry() != 0 || newFile_->exists() || newFile_->holdsNarratives();
  });
  if (inUse) {
    newFile_->closeAndRemoveCreated();
    newFile_.reset();
    newFileLock_.release();
    console_.blank();
    console_.print("*** THIS FILE " + designation + " ALREADY IN USE");
    console_.blank();
    return Step::kNewFile;
  }
  counters_ = MergeCounters{};
  return Step::kOldFile;
}

BillMerge::Step BillMerge::askOldFile() {
  console_.blank();
  console_.at15("What Is The DISK Drive Letter And The FILE NAME");
  console_.at15("  Of The  OLD  File You Want To Add To This New File?");
  console_.blank();
  console_.at15("   RETURN If You Are Done");
  console_.blank();
  std::optional<std::string> designation = readCheckedDesignation();
  if (!designation) return Step::kOldFile;
  if (designation->empty()) return Step::kOpeningMenu;
  if (*designation == newFile_->designation()) {
    console_.clear();
    console_.blank();
    console_.at15("*** CAN'T ADD NEW FILE TO ITSELF ***");
    return Step::kOldFile;
  }
  return addOldFile(*designation);
}

BillMerge::Step BillMerge::addOldFile(const std::string& designation) {
  // The old file is only read: opened for reading, a read-only one is merged.
  std::unique_ptr<BillFile> old;
  bool present = at(kMergeOpenOldFile, [&] {
    try {
      old = std::make_unique<BillFile>(platform_.files, designation, OpenMode::kInput);
    } catch (const Failure& failure) {
      if (failure.code() != err::kFileNotFound) throw;
      return false;
    }
    return old->exists();
  });
  if (!present) return reportMissing(designation, old.get());
  try {
    at(kMergeAppend, [&] { append(*old); });
  } catch (const Failure&) {
    removeCreated(*old);
    throw;
  }
  at(kMergeCloseOld, [&] { old->closeAndRemoveCreated(); });
  console_.blank();
  console_.print("   OK, DONE.  WANT TO DO ANOTHER?");
  console_.blank();
  return Step::kOldFile;
}

// Each entry shows "_" and its name on a cleared screen; the screen is cleared
// again once the records are in, before the headers are written. The device
// follows the entries now and then, and is in step again before that clear.
void BillMerge::append(BillFile& old) {
  console_.at15("*** WORKING ***");
  std::optional<RunProgress> progress(std::in_place, console_);
  appender_.append(
      *newFile_, counters_, old,
      [&](const BillEntry& entry) { progress->show(entry.storedName()); },
      [&] {
        progress.reset();
        console_.clear();
      });
}

// Only a file that this open created is deleted; one that held bytes but no
// entry in record 2 is reported the same way and kept.
BillMerge::Step BillMerge::reportMissing(const std::string& designation, BillFile* old) {
  at(kMergeRemoveMissing, [&] {
    if (old != nullptr) old->closeAndRemoveCreated();
    keepNewFile();
  });
  console_.blank();
  console_.print("  *** I CAN'T FIND THAT FILE NAME ***");
  console_.print("Your Files Are:");
  try {
    listFiles(console_, platform_.files, driveOf(designation), bill::kBillSuffix);
    console_.blank();
  } catch (const Failure&) {
    console_.blank();
    console_.print("***  THERE ARE NO .BIL FILES ON THAT DISK ***");
    console_.blank();
  }
  return Step::kOldFile;
}

BillMerge::Step BillMerge::trap(const Failure& failure) {
  if (console_.column() != 1) console_.newline();  // a key wait leaves the line open
  switch (failure.location()) {
    case kMergeOpenNewFile:
      closeAll();
      console_.blank();
      console_.at15(kDriveNotReadyMessage);
      return Step::kNewFile;
    case kMergeOpenOldFile:
      console_.blank();
      console_.at15(kDriveNotReadyMessage);
      return Step::kOldFile;
    case kMergeDataDrive:
      console_.print("*** I CAN'T FIND THE DRIVE NAME FILE.  PRESS 'E' ON MAIN MENU ***");
      console_.print("    THERE PRESS 'S', SET DRIVE, THEN RETURN HERE.");
      break;
    default:
      printErrorLine(console_, kMergeErrorLine, failure);
      break;
  }
  closeAll();
  return Step::kOpeningMenu;
}

// An old designation that names the new file under another drive letter of
// the same folder reads as missing while the new file is still empty, and the
// removal has just deleted it: it is opened again, as empty as it was.
void BillMerge::keepNewFile() {
  const std::string& designation = newFile_->designation();
  FileSystem& files = platform_.files;
  if (files.exists(billPath(designation)) && files.exists(narrativePath(designation))) return;
  newFile_ = std::make_unique<BillFile>(files, designation);
}

// A new file that received no entry goes with its narrative file when this
// merge's open created them, so a cancelled merge leaves no empty files behind.
void BillMerge::closeAll() {
  if (newFile_) {
    try {
      newFile_->closeAndRemoveCreated();
    } catch (const Failure&) {
      // Two empty files left on a failing disk harm nothing.
    }
  }
  newFile_.reset();
  newFileLock_.release();
}

BillMerge::~BillMerge() { closeAll(); }

// After a failing append: an old file's narrative file that the open created
// goes again, so that the old drive holds what it held; the append's failure
// is the one reported.
void BillMerge::removeCreated(BillFile& old) {
  try {
    old.closeAndRemoveCreated();
  } catch (const Failure&) {
  }
}

}  // namespace zorp
