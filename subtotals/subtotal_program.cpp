/*
 * Runs the subtotal program as a chain of steps: a step method does its work and returns the Step
 * to go to next. Start-up reads the data drive into drive_, the menu sets choice_, and chooseName
 * settles name_, takes the practice and picks the next step from the letter and from whether a
 * listing exists. File calls are wrapped in at with a location, which trap uses to choose the step
 * that reports a failure.
 */
#include "subtotals/subtotal_program.h"

#include <utility>

#include "frame/drive.h"
#include "frame/launcher.h"
#include "frame/program_names.h"
#include "frame/reply.h"
#include "frame/screen_texts.h"
#include "subtotals/subtotal_screens.h"
#include "frame/program_shape.h"

namespace zorp {

namespace {
constexpr const char* kListingSuffix = ".LST";
}  // namespace

SubtotalProgram::SubtotalProgram(Platform& platform)
    : platform_(platform), console_(platform.console), files_(platform.files) {}

int SubtotalProgram::run() {
  static constexpr StepPlan<SubtotalProgram, Step> kSteps[] = {
      {Step::kStart, 0, &SubtotalProgram::start},
      {Step::kDriveMissing, 0, &SubtotalProgram::driveMissing},
      {Step::kErrorLine, 0, &SubtotalProgram::errorLine},
      {Step::kMenu, kShowMenu, &SubtotalProgram::menu},
      {Step::kName, kAskName, &SubtotalProgram::chooseName},
      {Step::kSetUp, kSetUp, &SubtotalProgram::setUp},
      {Step::kDisplay, kShowList, &SubtotalProgram::display},
      {Step::kLedger, kAskLedger, &SubtotalProgram::ledgerQuestion},
      {Step::kEnd, kSaveList, &SubtotalProgram::endStep},
  };
  return runSteps(*this, console_, Step::kStart, kSteps, &SubtotalProgram::trap);
}

// Saves the failure and goes on at the step that reports it.
SubtotalProgram::Step SubtotalProgram::trap(const Failure& failure) {
  failure_ = failure;
  // Only a failure at kReadDrive (100) goes to kDriveMissing; one at kOpenCategories (420), for
  // example, goes to kErrorLine.
  return failure.location() == kReadDrive ? Step::kDriveMissing : Step::kErrorLine;
}

SubtotalProgram::Step SubtotalProgram::start() {
  showStartupScreen(console_, kSubtotalStartup);
  console_.setWidth(kScreenColumns);
  drive_ = at(kReadDrive, [&] { return readDataDrive(files_); });
  withTitle_ = true;
  return Step::kMenu;
}

SubtotalProgram::Step SubtotalProgram::driveMissing() {
  console_.clear();
  console_.at15("*** CAN'T FIND DATA DRIVE NAME  ***");
  console_.separator(Sep::kZone);
  console_.separator(Sep::kZone);
  console_.readLine("PRESS RETURN ");
  at(kStartMain, [&] { startProgram(platform_.launcher, kMainMenuProgram); });
  return Step::kMenu;
}

SubtotalProgram::Step SubtotalProgram::errorLine() {
  console_.clear();
  if (failure_) printErrorLine(console_, kSubtotalErrorLine, *failure_);
  failure_.reset();
  return Step::kMenu;
}

// The menu, with the start-up lines the first time; the key is shown after the screen is cleared.
SubtotalProgram::Step SubtotalProgram::menu() {
  // Cleared on each visit so that a request for a listing left from earlier work does not carry
  // over to the next choice.
  listingNeeded_ = false;
  // std::exchange passes the old flag and leaves false behind, so a later return to the menu comes
  // without the start-up lines.
  choice_ = askOpeningMenu(console_, platform_.launcher, subtotalMenu(drive_),
                           std::exchange(withTitle_, false), kStartMain, [&] { closeFiles(); });
  return Step::kName;
}

SubtotalProgram::Step SubtotalProgram::chooseName() {
  if (choice_ == "S") {
    console_.separator(Sep::kZone);
    console_.separator(Sep::kZone);
    console_.print("-- NAME NEW BILLING CODE FILE --");
  }
  // The inner loop repeats while the name is empty, since nameMenu either returns true or ends the
  // program. The outer loop repeats until takePractice accepts the name, so the file tests below
  // run only on a practice that was taken.
  for (;;) {
    do {
      name_ = askBillingCodeFileName(console_, kSubtotalNamePrompt);
    } while (name_.empty() && nameMenu());
    if (practice_.takePractice(files_, drive_, name_)) break;
    console_.blank();
    console_.at15(kPracticeInUseNotice);
    console_.blank();
  }
  // S needs a name without a listing, D and L need one with it. With S and an existing listing the
  // user is sent back to the menu; with D and none, the files on the drive are listed first.
  const bool exists = listExists();
  if (choice_ == "S") {
    if (!exists) return Step::kSetUp;
    console_.clear();
    console_.at15(kFileExistsMessage);
    return Step::kMenu;
  }
  if (!exists) {
    reportMissingList();
    return Step::kMenu;
  }
  openCategories();
  // S has returned by now, so a letter other than D leads to the ledger question.
  return choice_ == "D" ? Step::kDisplay : Step::kLedger;
}

// After an empty name: true for RETURN (ask again); X ends the program.
bool SubtotalProgram::nameMenu() {
  console_.clear();
  console_.blank();
  console_.at15(" X  To Exit To Operating System");
  console_.at15(" RETURN  To Give Another File Name");
  console_.blank();
  std::string key = menuKey(console_);
  // Keys other than RETURN and X are skipped without drawing the screen again.
  for (;; key = console_.readKey()) {
    if (key == "\r") break;
    if (normalise(key, Normalise::kPlain) == "X") {
      console_.clear();
      closeFiles();
      endProgram();
    }
  }
  console_.clear();
  return true;
}

// The list exists when its listing opens for input; any failure means no.
bool SubtotalProgram::listExists() {
  try {
    return at(kTestList, [&] { return files_.exists(dataPath(drive_, name_, kListingSuffix)); });
  } catch (const Failure&) {
    return false;
  }
}

void SubtotalProgram::reportMissingList() {
  console_.clear();
  console_.at15("*** THAT FILE NOT FOUND ***");
  console_.at15(" ");
  console_.at15("YOUR FILES ON " + drive_ + ": ARE: ");
  console_.blank();
  // A Failure while listing is answered here with a message and does not reach trap, so chooseName
  // still returns to the menu.
  try {
    at(kListFiles, [&] { listFiles(console_, files_, drive_, kListingSuffix); });
  } catch (const Failure&) {
    console_.at15("*** NO SUBTOTAL FILES ON " + drive_ + ":  ***");
  }
}

void SubtotalProgram::openCategories() {
  // Closing first matters because emplace would destroy a file still open, and a failing close
  // would then go unreported.
  closeFiles();
  at(kOpenCategories, [&] { categories_.emplace(files_, drive_, name_); });
}

// The category file is closed explicitly: a failing close is reported, not lost
// in a destructor.
void SubtotalProgram::closeFiles() {
  if (!categories_) return;
  try {
    at(kOpenCategories, [&] { categories_->close(); });
  } catch (const Failure&) {
    // Emptied before the rethrow, so the next closeFiles returns at once and does not close the
    // same file again.
    categories_.reset();
    throw;
  }
  categories_.reset();
}

}  // namespace zorp
