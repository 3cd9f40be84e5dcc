// ZORPIN: the run loop, the program-wide trap and closing the files.
#include "entry/entry_program.h"
#include "entry/entry_screens.h"

#include <algorithm>

#include "frame/drive.h"
#include "frame/launcher.h"
#include "frame/screen.h"
#include "frame/screens.h"
#include "frame/program_shape.h"

namespace zorp {
namespace {
constexpr const char* kNoDriveFile =
    "*** CAN'T FIND FILE  'DISKDRVE '.  AM SENDING YOU TO MAIN MENU ***";
constexpr const char* kNoFilesOfThisType = "***  THERE ARE NO FILES OF THIS TYPE ON THAT DISK ***";
}  // namespace

EntryProgram::EntryProgram(Platform& platform) : platform_(platform), console_(platform.console) {}

EntryProgram::~EntryProgram() = default;

int EntryProgram::run() {
  console_.setWidth(kScreenColumns);
  showStartupScreen(console_, kEntryStartup);
  using P = EntryProgram;
  static constexpr StepPlan<P, Step> kSteps[] = {
      {Step::kOpeningMenu, 0, &P::openingMenu},      {Step::kDataDrive, 0, &P::readDriveFile},
      {Step::kFileName, 0, &P::askFileName},         {Step::kPractice, 0, &P::loadPractice},
      {Step::kPrintedCopy, 0, &P::askPrintedCopy},   {Step::kNewOrOld, 0, &P::askNewOrOld},
      {Step::kNewDrive, 0, &P::askNewDrive},         {Step::kNewName, 0, &P::askNewName},
      {Step::kOldName, 0, &P::askOldName},           {Step::kOldDrive, 0, &P::askOldDrive},
      {Step::kBillFile, 0, &P::openBillFile},
      {Step::kBillingName, kEntryLoop, &P::billingNamePrompt},
      {Step::kEnd, kEntrySave, &P::endOfEntry},
  };
  try {
    return runSteps(*this, console_, Step::kOpeningMenu, kSteps, &P::trap);
  } catch (...) {
    // Ended without "///" (the end of the input, say): what was saved is
    // counted in the bill header.
    writeHeaderInTrap();
    throw;
  }
}

EntryProgram::Step EntryProgram::trap(const Failure& failure) {
  console_.clear();
  switch (failure.location()) {
    case kEntryReadDrive:
      console_.print(kNoDriveFile);
      closeAll();
      startProgram(platform_.launcher, kMainMenuProgram);
    case kEntryOpenRates: return trapMissingRates();
    case kEntryReopenBill:
      bill_.reset();
      billLock_.release();
      billForEntry_ = false;
      console_.blank();
      console_.at15(kDriveNotReadyMessage);
      return Step::kNewOrOld;
    case kEntryClientRates:
      console_.at15("*** CAN'T FIND RATE FILE: " + drive_ + ":" + name_ + versionInUse_ + ".CDE");
      console_.blank();
      pending_.reset();
      return Step::kBillingName;
    default: break;
  }
  if (failure.code() == err::kFileNotFound) {
    console_.at15(kProgramNotOnDisk);
  } else {
    printErrorLine(console_, kEntryErrorLine, failure);
    writeHeaderInTrap();
  }
  return Step::kOpeningMenu;
}

// The listing of the practice files of the drive, or none and the opening menu.
EntryProgram::Step EntryProgram::trapMissingRates() {
  console_.at15("*** " + drive_ + ":" + name_ + " NOT FOUND. YOUR FILES ARE:");
  try {
    console_.separator(Sep::kZone);
    console_.print(drive_ + ": ", Sep::kNone);
    listFiles(console_, platform_.files, drive_, kRateSuffix);
    console_.blank();
  } catch (const Failure&) {
    console_.blank();
    console_.print(kNoFilesOfThisType);
    console_.blank();
    return Step::kOpeningMenu;
  }
  return Step::kFileName;
}

// Writes the bill header at most once, and only through the bill file whose
// counters were read from it. A failing write gives the error line; the trap
// then goes on to the opening menu instead of trapping again.
void EntryProgram::writeHeaderInTrap() {
  if (!bill_ || !billForEntry_) return;
  billForEntry_ = false;
  try {
    // A header that counts every saved entry already stays as it is.
    if (std::max(bill_->lastEntry(), 1) == bill_->nextEntryNumber() - 1) return;
    bill_->writeHeader();
  } catch (const Failure& failure) {
    printErrorLine(console_, kEntryErrorLine, failure);
  }
}

void EntryProgram::closeAll() {
  bill_.reset();
  billLock_.release();
  billForEntry_ = false;
  names_.reset();
  addresses_.reset();
  ageing_.reset();
  lock_.release();
}

}  // namespace zorp
