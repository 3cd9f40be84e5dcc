/*
 * Runs the billing code program as a chain of steps: a step returns the next one, and a failure
 * that leaves a step goes to trap(), which reports it and goes back to the function menu. A normal
 * pass takes the function key, then the name and version, loads the table, lists or changes it and
 * ends in leave(). drive_ comes from start(), name_ and version_ from askNameAndVersion(), and
 * loading and saving find their files by all three. table_ holds the table in hand, and changed_
 * decides whether leave() writes it.
 */
#include "codes/code_program.h"

#include <optional>

#include "datafiles/code_lists.h"
#include "frame/drive.h"
#include "frame/launcher.h"
#include "frame/reply.h"
#include "frame/screen_texts.h"
#include "codes/code_screens.h"
#include "frame/program_shape.h"

namespace zorp {
CodeProgram::CodeProgram(Platform& platform)
    : platform_(platform), console_(platform.console) {}

int CodeProgram::run() {
  // The middle column is the location a failure is reported under. Steps with 0 wrap their own
  // file and menu calls in at(), because trap() needs to tell those calls apart.
  static constexpr StepPlan<CodeProgram, Step> kSteps[] = {
      {Step::kStart, 0, &CodeProgram::start},
      {Step::kFunctionMenu, 0, &CodeProgram::functionMenu},
      {Step::kLoad, 0, &CodeProgram::load},
      {Step::kSetUp, kCodeSetUp, &CodeProgram::setUp},
      {Step::kListFromStart, kCodeListing, &CodeProgram::listFromStart},
      {Step::kListing, kCodeListing, &CodeProgram::listing},
      {Step::kListingMenu, kCodeListing, &CodeProgram::listingMenu},
      {Step::kChange, kCodeChange, &CodeProgram::change},
      {Step::kLeave, 0, &CodeProgram::leave},
  };
  return runSteps(*this, console_, Step::kStart, kSteps, &CodeProgram::trap);
}

// Locations are tested before the error code, and the order matters: a file-not-found while
// opening the rates must show the missing rate file screen, not the message about a program that
// is not on the disk.
CodeProgram::Step CodeProgram::trap(const Failure& failure) {
  console_.clear();
  if (failure.location() == kCodeReadDrive) {
    drive_.clear();
    console_.print("*** I CAN'T FIND YOUR DISK DRIVE FILE.  I MUST HAVE IT!***");
  } else if (failure.location() == kCodeOpenRates) {
    showMissingRateFile();
  } else if (failure.code() == err::kFileNotFound) {
    console_.at15(kProgramNotOnDiskMessage);
  } else {
    printErrorLine(console_, kCodeErrorLine, failure);
  }
  return Step::kFunctionMenu;
}

void CodeProgram::showMissingRateFile() {
  console_.blank();
  console_.at15(drive_ + ":" + name_ + version_ + " NOT FOUND ***");
  console_.at15("YOUR FILES ARE:");
  console_.blank();
  console_.separator(Sep::kZone);
  console_.print(" ", Sep::kNone);
  // A failure of the listing itself is taken to mean that no rate file is there, so it ends in a
  // notice instead of a second trip through the trap.
  try {
    listFiles(console_, platform_.files, drive_, kRateSuffix);
  } catch (const Failure&) {
    console_.blank();
    console_.print("***  THERE ARE NO .CDE FILES ON THAT DISK ***");
    console_.blank();
    return;
  }
  console_.blank();
  console_.print("    *** PRESS 'S' TO SET UP A NEW LIST OF CATEGORIES ***");
}

CodeProgram::Step CodeProgram::start() {
  console_.setWidth(kScreenColumns);
  showStartupScreen(console_, kCodeStartup);
  drive_ = at(kCodeReadDrive, [&] { return readDataDrive(platform_.files); });
  // Set only once the drive is known. When reading it fails, the trap leads to the function menu
  // without the title.
  titleDue_ = true;
  return Step::kFunctionMenu;
}

CodeProgram::Step CodeProgram::functionMenu() {
  // A table chosen earlier is no longer in hand here, so its change mark must not make the next
  // leave() save.
  changed_ = false;
  bool withTitle = titleDue_;
  // Cleared before the menu is drawn, so an unknown key or a failure brings the menu back without
  // the title.
  titleDue_ = false;
  std::string key =
      at(kCodeFunctionMenu, [&] { return openingMenu(console_, kCodeMenu, withTitle); });
  if (!chooseFunction(key)) return Step::kFunctionMenu;
  return at(kCodeName, [&] { return askNameAndVersion(); });
}

// Takes the function of a menu key; false for a key that shows the menu again.
// "M" and "X" end the program here.
bool CodeProgram::chooseFunction(const std::string& key) {
  leaveOnMenuKey(platform_.launcher, key, kCodeStartMain);
  if (key == "D") function_ = Function::kDisplay;
  else if (key == "C") function_ = Function::kChange;
  else if (key == "S") function_ = Function::kSetUp;
  else return false;
  return true;
}

bool CodeProgram::rateFileExists() {
  if (function_ == Function::kSetUp) {
    // A set-up goes on only where its files can be written: a bad name, a
    // drive not ready or write protected would lose the whole dialogue when it
    // is saved, so their failure reaches the trap before the first question.
    if (codeTableExists(platform_.files, drive_, name_)) return true;
    proveDriveWritable(platform_.files, drive_);
    return false;
  }
  try {
    return codeTableExists(platform_.files, drive_, name_);
  } catch (const Failure&) {
    return false;  // the load reports it
  }
}

// Asks until a name can be used. Set-up needs a name whose table does not exist yet; display and
// change go on to load().
CodeProgram::Step CodeProgram::askNameAndVersion() {
  for (;;) {
    name_ = askBillingCodeFileName(console_, kCodeNamePrompt);
    if (name_.empty()) return Step::kFunctionMenu;
    if (!practice_.takePractice(platform_.files, drive_, name_)) {
      console_.blank();
      console_.at15(kPracticeInUseNotice);
      console_.blank();
      continue;
    }
    // Headings belong to one practice: none carry over to the next name.
    headings_ = ReportHeadings();
    // Version 0 stands unless askVersion() replaces it. A table that is not found skips that
    // question, so load() tries version 0 and a failure to open it is shown with that digit.
    version_ = '0';
    bool exists = rateFileExists();
    if (function_ == Function::kSetUp) {
      if (!exists) return Step::kSetUp;
      console_.clear();
      console_.at15(kFileExistsMessage);
      return Step::kFunctionMenu;
    }
    if (!exists || askVersion()) return Step::kLoad;
  }
}

// The rate version question; false when RETURN asks for the name again.
bool CodeProgram::askVersion() {
  console_.clear();
  console_.blank();
  console_.at15("Rate Version? -- 0 to 9?");
  std::string key = menuKey(console_);
  if (key == "\r") {
    console_.clear();
    console_.blank();
    return false;
  }
  // Any other key counts as version 0: "7" gives '7', "Q" gives '0'.
  version_ = (key[0] >= '0' && key[0] <= '9') ? key[0] : '0';
  console_.clear();
  console_.at15(kWaitNotice);
  return true;
}

CodeProgram::Step CodeProgram::load() {
  // Filled here and copied to table_ only after both files are read, so a failure halfway leaves
  // the table in hand untouched.
  CodeTable table;
  {
    TextReader rates =
        at(kCodeOpenRates, [&] { return openRateFile(platform_.files, drive_, name_, version_); });
    at(kCodeReadRates, [&] { readRates(rates, table); });
  }
  TextReader fields =
      at(kCodeOpenTable, [&] { return openCodeTableFile(platform_.files, drive_, name_); });
  at(kCodeReadTable, [&] { readCodeTableFields(fields, table); });
  fields.close();
  table_ = table;
  current_ = 1;
  console_.clear();
  // A change starts at the menu with nothing listed yet. current_ is 1, so RETURN there lists from
  // the first entry.
  if (function_ == Function::kChange) return Step::kListingMenu;
  console_.blank();
  writeChosenTitle();
  return Step::kListFromStart;
}

// Saves the headings first but holds back their failure, so that it cannot keep the code table
// from being saved. It is thrown again afterwards and reaches the trap; if saving the table fails
// too, that failure is the one reported.
CodeProgram::Step CodeProgram::leave() {
  std::optional<Failure> headingsFailure;
  try {
    at(kCodeSaveHeadings, [&] { savePendingHeadings(); });
  } catch (const Failure& failure) {
    headingsFailure = failure;  // reported once the code table is saved
  }
  Step next = changed_ ? saveTable() : Step::kFunctionMenu;
  if (headingsFailure) throw *headingsFailure;
  return next;
}

// Saves the code table and, for version 0, writes the alphabetical lists.
CodeProgram::Step CodeProgram::saveTable() {
  at(kCodeSaveTable, [&] { saveCodeTable(platform_.files, drive_, name_, version_, table_); });
  console_.clear();
  if (version_ != '0') return Step::kFunctionMenu;
  at(kCodeWriteLists, [&] { writeLists(); });
  console_.clear();
  console_.at15("OK, DONE---");
  return Step::kFunctionMenu;
}

// The marks stay on one line while the sort runs, and the last one ends the line.
void CodeProgram::sortWithMarks(CodeTable& rows, SortKey key) {
  sortTable(rows, key, [&] { console_.print("*   ", Sep::kNone); });
  console_.print("*");
}

void CodeProgram::writeLists() {
  // A copy is sorted because entry numbers are positions in table_. The same copy serves both
  // lists, so the code list must be written before the rows are sorted again by description.
  CodeTable rows = table_;
  console_.print(" --- SORTING - *", Sep::kNone);
  sortWithMarks(rows, SortKey::kCode);
  console_.clear();
  console_.at15("*** I'M SAVING YOUR BILLING CODES IN ALPHABETICAL ORDER ***");
  std::string codeList = dataPath(drive_, name_, kCodeListSuffix);
  console_.at15("     UNDER THE FILE NAME: " + codeList);
  writeCodeList(platform_.files, codeList, SortKey::kCode, drive_, name_, rows);
  sortWithMarks(rows, SortKey::kDescription);
  console_.clear();
  console_.blank();
  console_.at15("*** I'M SAVING YOUR RATES DESCRIPTIONS IN ALPHABETICAL ORDER ***");
  std::string descriptionList = dataPath(drive_, name_, kDescriptionListSuffix);
  console_.at15("     UNDER FILE NAME: " + descriptionList);
  writeCodeList(platform_.files, descriptionList, SortKey::kDescription, drive_, name_, rows);
}

}  // namespace zorp
