#include "address/address_program.h"

#include <utility>

#include "address/address_screens.h"
#include "datafiles/name_rewrite.h"
#include "datafiles/name_sort.h"
#include "frame/drive.h"
#include "frame/launcher.h"
#include "frame/program_names.h"
#include "frame/reply.h"
#include "frame/program_shape.h"

namespace zorp {

namespace {
// Of the command line, only this much is looked at.
constexpr std::size_t kCommandLineLength = 22;
}  // namespace

AddressProgram::AddressProgram(Platform& platform)
    : platform_(platform), console_(platform.console), files_(platform.files) {}

int AddressProgram::run() {
  static constexpr StepPlan<AddressProgram, Step> kSteps[] = {
      {Step::kStart, 0, &AddressProgram::start},
      {Step::kOpeningMenu, kOpeningMenu, &AddressProgram::titledOpeningMenu},
      {Step::kOpeningMenuUntitled, kOpeningMenu, &AddressProgram::untitledOpeningMenu},
      {Step::kFileName, kFileNamePrompt, &AddressProgram::fileName},
      {Step::kOpenFiles, 0, &AddressProgram::openFiles},
      {Step::kMainMenu, kMainMenu, &AddressProgram::mainMenu},
      {Step::kAdd, kAddName, &AddressProgram::addLoop},
      {Step::kLookPrompt, kLookPrompt, &AddressProgram::lookPrompt},
      {Step::kShow, kShowName, &AddressProgram::show},
      {Step::kPrintMenu, kPrintMenu, &AddressProgram::printMenu},
      {Step::kStartMainMenu, kStartMain, &AddressProgram::startMainMenu},
  };
  return runSteps(*this, console_, Step::kStart, kSteps, &AddressProgram::trap);
}

// After a failure every file is opened anew through the file name prompt; a
// sort broken off on the way out leaves the program in its ordinary state.
AddressProgram::Step AddressProgram::trap(const Failure& failure) {
  console_.clear();
  closeFiles();
  exitFlag_ = false;
  printMode_ = false;
  startMode_ = StartMode::kMenu;
  if (failure.location() == kAddressPath) return Step::kOpeningMenu;
  if (failure.location() == kReadDrive) {
    console_.print("  *** I CAN'T FIND YOUR DESIGNATION OF YOUR DATA DRIVE ***");
    console_.print("      I AM RETURNING YOU TO THE MAIN MENU.");
    return Step::kStartMainMenu;
  }
  if (failure.code() == err::kFileNotFound) {
    console_.at15(kProgramNotOnDisk);
  } else {
    printErrorLine(console_, kAddressErrorLine, failure);
  }
  return Step::kOpeningMenuUntitled;
}

AddressProgram::Step AddressProgram::start() {
  showStartupScreen(console_, kAddressStartup);
  console_.setWidth(kScreenColumns);
  drive_ = at(kReadDrive, [&] { return readDataDrive(files_); });
  readCommandLine();
  return startMode_ == StartMode::kMenu ? Step::kOpeningMenu : Step::kOpenFiles;
}

// The first word names the practice; the rest, joined without its blanks, a
// billing name (or "/" and a letter) to start with.
void AddressProgram::readCommandLine() {
  std::string line;
  for (const std::string& word : platform_.args) line += (line.empty() ? "" : " ") + word;
  line = line.substr(0, kCommandLineLength);
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return;
  const std::size_t end = line.find(' ', first);
  name_ = line.substr(first, end - first);
  commandName_.clear();
  if (end != std::string::npos) {
    for (char c : line.substr(end)) {
      if (c != ' ') commandName_ += c;
    }
  }
  startMode_ = commandName_.empty() ? StartMode::kLook : StartMode::kShowName;
}

AddressProgram::Step AddressProgram::titledOpeningMenu() {
  askOpeningMenu(console_, platform_.launcher, kAddressMenu, true, kStartMain);
  return Step::kFileName;
}

AddressProgram::Step AddressProgram::untitledOpeningMenu() {
  askOpeningMenu(console_, platform_.launcher, kAddressMenu, false, kStartMain);
  return Step::kFileName;
}

AddressProgram::Step AddressProgram::startMainMenu() {
  startProgram(platform_.launcher, kMainMenuProgram);
}

AddressProgram::Step AddressProgram::fileName() {
  name_ = askBillingCodeFileName(console_, kAddressNamePrompt);
  if (name_.empty()) return Step::kOpeningMenuUntitled;
  console_.at15(kWaitNotice);
  return Step::kOpenFiles;
}

// Where the program goes once its files are open: the start mode of the
// command line, then forgotten.
AddressProgram::Step AddressProgram::afterOpening() {
  const StartMode mode = std::exchange(startMode_, StartMode::kMenu);
  if (mode == StartMode::kLook) return Step::kLookPrompt;
  if (mode == StartMode::kShowName) return at(kLookPrompt, [&] { return lookFor(commandName_); });
  console_.clear();
  return Step::kMainMenu;
}

// The print mode of address printing ends here too, also when a run found
// the file empty and came back without the print menu.
AddressProgram::Step AddressProgram::mainMenu() {
  printMode_ = false;
  console_.blank();
  console_.at15("A  To ADD New Names & Addresses");
  console_.at15("L  To LOOK At/Change/Delete Addresses");
  console_.at15("P  To PRINT Addresses");
  console_.blank();
  console_.at15("M  To Go To MAIN MENU");
  console_.at15(kExitToSystemLine);
  console_.blank();
  const std::string key = normalise(menuKey(console_), Normalise::kBlankToNull);
  console_.clear();
  if (key == "A") return Step::kAdd;
  if (key == "L") return Step::kLookPrompt;
  if (key == "P") return Step::kPrintMenu;
  if (key == "X" || key == "M") leave(key);
  return Step::kMainMenu;
}

// X and M: the index sorted and the name file rewritten in order when its
// header says it may not be, every file closed, then the program ends (X) or
// the main menu program starts (M).
void AddressProgram::leave(const std::string& key) {
  exitFlag_ = true;
  sortIndex();
  at(kRewriteNames, [&] { rewriteNameFileIfOutOfOrder(); });
  exitFlag_ = false;
  closeFiles();
  if (key == "X") endProgram();
  at(kStartMain, [&] { startProgram(platform_.launcher, kMainMenuProgram); });
  endProgram();
}

void AddressProgram::sortIndex() {
  at(kSortIndex, [&] { sortNameIndex(index_, console_, kAddressModuleSort); });
}

void AddressProgram::rewriteNameFileIfOutOfOrder() {
  if (names_->readHeader().orderFlag != 'U') return;
  console_.blank();
  console_.at15(" --- NOW WRITING SORTED FILE TO DISK ---");
  console_.at15(kMayTakeAWhileNotice);
  rewriteNameFile(files_, *names_, index_.entries());
  console_.clear();
  console_.blank();
  console_.at15(" --- NEW FILE WRITTEN ---");
}

void AddressProgram::closeFiles() {
  summary_.reset();
  ageing_.reset();
  names_.reset();
  addresses_.reset();
  lock_.release();
}

}  // namespace zorp
