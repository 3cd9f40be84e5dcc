/*
 * Runs the program as a chain of steps: a step method returns the step to go to next, and trap
 * turns a failure into such a step as well. The way leads from the opening menu over the data
 * drive, the practice name and its files to the function menu, where bills, posting, new period
 * and heading branch off and come back. The drive, name, code table, categories and heading are
 * shared members filled on that way, so the function steps depend on practiceFiles having
 * finished.
 */
#include "report/report_program.h"

#include "datafiles/address_file.h"
#include "datafiles/ageing_file.h"
#include "frame/drive.h"
#include "frame/launcher.h"
#include "frame/screen.h"
#include "frame/screens.h"
#include "frame/program_shape.h"
#include "report/report_screens.h"

namespace zorp {

namespace text = report_text;

namespace {
constexpr int kHandOffCode = 3;
}  // namespace

ReportProgram::ReportProgram(Platform& platform)
    : platform_(platform), console_(platform.console) {}

int ReportProgram::run() {
  static constexpr StepPlan<ReportProgram, Step> kSteps[] = {
      {Step::kStartUp, 0, &ReportProgram::startUp},
      {Step::kOpeningMenu, 0, &ReportProgram::openingMenu},
      {Step::kDataDrive, kRptDataDrive, &ReportProgram::dataDrive},
      {Step::kBillingName, kRptBillingName, &ReportProgram::billingName},
      {Step::kPracticeFiles, kRptPracticeFiles, &ReportProgram::practiceFiles},
      {Step::kFunctionMenu, kRptFunctionMenu, &ReportProgram::functionMenu},
      {Step::kHeading, kRptHeading, &ReportProgram::heading},
      {Step::kBills, kRptBillFile, &ReportProgram::bills},
      {Step::kPost, kRptPost, &ReportProgram::post},
      {Step::kNewPeriod, kRptNewPeriod, &ReportProgram::newPeriod},
  };
  return runSteps(*this, console_, Step::kStartUp, kSteps, &ReportProgram::trap);
}

// The program-wide trap: the message by the failing step, then the function
// menu while a practice is open, else the opening menu.
ReportProgram::Step ReportProgram::trap(const Failure& failure) {
  console_.clear();
  if (failure.location() == kRptDataDrive) {
    console_.print(text::kDriveFileMissing);
    console_.blank();
    return Step::kOpeningMenu;
  }
  // Both the place and the code have to match. Another failure at the same place gets the general
  // error line below.
  if (failure.location() == kRptMainMenu && failure.code() == err::kFileNotFound) {
    console_.at15(kProgramNotOnDiskMessage);
    return Step::kOpeningMenu;
  }
  printErrorLine(console_, kReportErrorLine, failure);
  console_.blank();
  // Going back to the function menu is possible only while the loaded tables belong to name_,
  // which is what practiceOpen_ stands for.
  return practiceOpen_ ? Step::kFunctionMenu : Step::kOpeningMenu;
}

ReportProgram::Step ReportProgram::startUp() {
  console_.setWidth(kScreenColumns);
  showStartupScreen(console_, kReportStartup);
  askOpeningMenu(console_, platform_.launcher, kReportMenu, true, kRptMainMenu);
  console_.clear();
  return Step::kDataDrive;
}

ReportProgram::Step ReportProgram::openingMenu() {
  // Cleared before the menu is shown, so that a failure here or in the drive step does not lead
  // back to the functions of the former practice.
  practiceOpen_ = false;
  askOpeningMenu(console_, platform_.launcher, kReportMenu, false, kRptMainMenu);
  console_.clear();
  return Step::kDataDrive;
}

ReportProgram::Step ReportProgram::dataDrive() {
  drive_ = readDataDrive(platform_.files);
  return Step::kBillingName;
}

ReportProgram::Step ReportProgram::billingName() {
  // RETURN in the function menu leads straight here. From the next line on, name_ may be a new
  // practice while the tables are still those of the old one, so the flag has to go first.
  practiceOpen_ = false;
  name_ = askBillingCodeFileName(console_, kReportNamePrompt);
  if (name_.empty()) {
    console_.clear();
    return Step::kOpeningMenu;
  }
  // The practice is taken before its files are looked at. If that fails, the name is asked again.
  if (!practice_.takePractice(platform_.files, drive_, name_)) {
    console_.blank();
    console_.at15(kPracticeInUseNotice);
    return Step::kBillingName;
  }
  console_.clear();
  console_.at15(kWaitNotice);
  return Step::kPracticeFiles;
}

// The practice's files, each tested before it is opened: a missing one is
// named with the files of its kind on the drive, and the name is asked again.
ReportProgram::Step ReportProgram::practiceFiles() {
  FileSystem& fs = platform_.files;
  std::string namePath = NameFile::pathFor(drive_, name_);
  // The chain stops at the first missing file, so one message is shown even if several are
  // missing; fileThere has already printed it.
  bool there = at(kRptPracticeFiles, [&] {
    return fileThere(rateFilePath(drive_, name_, '0'), kRateSuffix) &&
           fileThere(codeTablePath(drive_, name_), kCodeTableSuffix) &&
           fileThere(dataPath(drive_, name_, kCategorySuffix), kCategorySuffix) &&
           fileThere(namePath, ".KEY") &&
           fileThere(AddressFile::pathFor(drive_, name_), ".ADD") &&
           fileThere(dataPath(drive_, name_, ".AGE"), ".AGE");
  });
  if (!there) return Step::kBillingName;
  NameHeader names = at(kRptPracticeFiles, [&] { return NameFile(fs, namePath).header(); });
  AgeingHeader ageing =
      at(kRptPracticeFiles, [&] { return AgeingFile(fs, drive_, name_).readHeader(); });
  // A file can be there and still not be set up. That is reported like a missing one, the name
  // file before the ageing file.
  if (names.missing() || !AgeingFile::isSetUp(ageing)) {
    fileNotFound(names.missing() ? namePath : dataPath(drive_, name_, ".AGE"),
                 names.missing() ? ".KEY" : ".AGE");
    return Step::kBillingName;
  }
  // A flag other than 'S' hands the practice over for sorting before its tables are loaded.
  if (names.orderFlag != 'S') {
    console_.clear();
    at(kRptHandOff, [&] {
      handOffForSorting(console_, fs, platform_.launcher, name_, kHandOffCode);
    });
  }
  at(kRptLoadPractice, [&] {
    codes_ = loadCodeTable(fs, drive_, name_, '0');
    categories_ = loadCategories(fs, drive_, name_);
    heading_ = loadBillHeading(fs, drive_, name_);
  });
  // Set after all three loads, so a failure in one of them sends trap to the opening menu.
  practiceOpen_ = true;
  console_.clear();
  return Step::kFunctionMenu;
}

bool ReportProgram::fileThere(const std::string& path, const std::string& suffix) {
  if (platform_.files.exists(path)) return true;
  fileNotFound(path, suffix);
  return false;
}

void ReportProgram::fileNotFound(const std::string& path, const std::string& suffix) {
  console_.clear();
  console_.blank();
  console_.at15("*** " + path + " NOT FOUND ***");
  console_.at15("YOUR FILES ON " + drive_ + ": ARE:");
  console_.blank();
  console_.separator(Sep::kZone);
  console_.print(" ", Sep::kNone);
  // A failure while listing is taken to mean that there are no such files. It is caught here and
  // does not reach trap, so the caller can still ask for the name again.
  try {
    listFiles(console_, platform_.files, drive_, suffix);
  } catch (const Failure&) {
    // The failure may come with the cursor part way along a line; the notice then starts on a
    // fresh one.
    if (console_.column() != 1) console_.newline();
    console_.blank();
    console_.print("***  THERE ARE NO " + suffix + " FILES ON THAT DISK ***");
  }
  console_.blank();
}

ReportProgram::Step ReportProgram::functionMenu() {
  console_.blank();
  console_.at15("FILES: " + drive_ + ":" + name_);
  console_.blank();
  // The qualifier is needed because the member function of the same name hides the free one.
  std::string key = zorp::openingMenu(console_, kReportFunctionMenu, false);
  leaveOnMenuKey(platform_.launcher, key, kRptMainMenu);
  // Leaves before the saves are finished below, as no function is about to read the files.
  if (key == "\r") return Step::kBillingName;
  // A save that failed on its way back here may have left its journal: it is
  // finished before a function reads the files again.
  finishPracticeSaves(platform_.files, drive_, name_);
  if (key == "B") return Step::kBills;
  if (key == "T") return Step::kPost;
  if (key == "N") return Step::kNewPeriod;
  // What is left over counts as the heading key, so a new menu key needs its own test above this
  // line.
  return Step::kHeading;
}

}  // namespace zorp
