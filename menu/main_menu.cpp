#include "menu/main_menu.h"

#include "frame/drive.h"
#include "frame/files.h"
#include "frame/launcher.h"
#include "frame/reply.h"
#include "frame/screens.h"
#include "frame/program_shape.h"

namespace zorp {
namespace {

struct Choice {
  char key;
  const char* program;
  const char* line;
};

// The programs of the menu, in the order of its lines.
constexpr Choice kChoices[] = {
    {'I', "ZORPIN", "I  To ENTER Your Billing Data"},
    {'A', "ZORPADR", "A  To Keep Your Client ADDRESSES"},
    {'C', "ZORPCODE", "C  To Set Your Billing CODES & Rates"},
    {'S', "ZORPSUB", "S  To Set Your SUBTOTAL Categories"},
    {'G', "ZORPAGE", "G  To AGE Your Bills"},
    {'F', "ZORPMRG", "F  To Merge Several Bill FILES Into One"},
    {'R', "ZORPRPT", "R  To Make Your REPORTS"},
    {'P', "ZORPRPTP", "P  To PRINT Your Bills & Reports"},
    {'L', "ZORPEDG", "L  To Print Your LEDGER Cards"},
};

constexpr const char* kTitle = "THIS IS THE MAIN MENU OF YOUR BILLING PROGRAMS";
constexpr const char* kSetUpLine = "E  For The SET-UP Choices";

constexpr const char* kSetUpTitle = "SET-UP CHOICES";
constexpr const char* kDriveInUse = "Data Drive In Use:  ";
constexpr const char* kDriveNotSet = "NOT SET";
constexpr const char* kSetDriveLine = "S  To SET The Data Drive";
constexpr const char* kBackLine = "RETURN  To Go Back To The MAIN Menu";

constexpr const char* kAskDriveLine = "Type The Letter Of Your Data Drive, A To L,";
constexpr const char* kKeepDriveLine = "Or RETURN To Leave It As It Is";
constexpr const char* kBadDriveLetter = "*** THE DATA DRIVE MUST BE A LETTER FROM A TO L ***";

constexpr const char* kReturn = "\r";

const Choice* findChoice(const std::string& key) {
  for (const Choice& choice : kChoices) {
    if (key.size() == 1 && key[0] == choice.key) return &choice;
  }
  return nullptr;
}

bool isDriveLetter(const std::string& key) {
  return key.size() == 1 && key[0] >= 'A' && key[0] <= 'L';
}

}  // namespace

MainMenu::MainMenu(Platform& platform) : platform_(platform), console_(platform.console) {}

int MainMenu::run() {
  static constexpr StepPlan<MainMenu, Step> kSteps[] = {
      {Step::kStart, 0, &MainMenu::start},
      {Step::kMenu, 0, &MainMenu::showMenu},
      {Step::kMenuBelow, 0, &MainMenu::showMenuBelow},
      {Step::kChoose, 0, &MainMenu::choose},
      {Step::kSetUp, 0, &MainMenu::showSetUp},
      {Step::kChooseSetUp, 0, &MainMenu::chooseSetUp},
      {Step::kAskDrive, 0, &MainMenu::askDrive},
  };
  return runSteps(*this, console_, Step::kStart, kSteps, &MainMenu::trap);
}

MainMenu::Step MainMenu::start() {
  console_.setWidth(kScreenColumns);
  return Step::kMenu;
}

MainMenu::Step MainMenu::showMenu() { return drawMenu(true); }
// After the trap's message: the menu below it.
MainMenu::Step MainMenu::showMenuBelow() { return drawMenu(false); }

// The title and the menu lines; below what is on the screen unless clearFirst.
MainMenu::Step MainMenu::drawMenu(bool clearFirst) {
  if (clearFirst) {
    console_.clear();
    console_.blank();
  }
  console_.at15(kTitle);
  console_.blank();
  for (const Choice& choice : kChoices) console_.at15(choice.line);
  console_.at15(kSetUpLine);
  console_.at15(kExitToSystemLine);
  console_.blankLines(2);
  return Step::kChoose;
}

// One key: a program, the set-up choices or the end; RETURN and other keys redraw.
MainMenu::Step MainMenu::choose() {
  const std::string pressed = key();
  if (const Choice* choice = findChoice(pressed)) {
    console_.clear();
    at(kStartProgram, [&] { startProgram(platform_.launcher, choice->program); });
  }
  if (pressed == "E") return Step::kSetUp;
  if (pressed == "X") {
    console_.clear();
    endProgram();
  }
  return Step::kMenu;
}

MainMenu::Step MainMenu::showSetUp() {
  console_.clear();
  console_.blank();
  console_.at15(kSetUpTitle);
  console_.blank();
  console_.at15(kDriveInUse + dataDriveShown());
  console_.blank();
  console_.at15(kSetDriveLine);
  console_.at15(kBackLine);
  console_.blankLines(2);
  return Step::kChooseSetUp;
}

MainMenu::Step MainMenu::chooseSetUp() {
  const std::string pressed = key();
  if (pressed == kReturn) return Step::kMenu;
  if (pressed == "S") return Step::kAskDrive;
  return Step::kSetUp;
}

// The drive letter as one key; RETURN keeps the drive, a key outside A..L is refused.
MainMenu::Step MainMenu::askDrive() {
  console_.newline();
  console_.at15(kAskDriveLine);
  console_.at15(kKeepDriveLine);
  const std::string pressed = key();
  if (pressed == kReturn) return Step::kSetUp;
  if (isDriveLetter(pressed)) return setDrive(pressed[0]);
  console_.newline();
  console_.at15(kBadDriveLetter);
  return Step::kAskDrive;
}

// The drive folder first, so that DISKDRVE never names a drive that is not there;
// DISKDRVE is replaced whole, so a failed write keeps the old setting.
MainMenu::Step MainMenu::setDrive(char letter) {
  at(kCreateDriveFolder, [&] { platform_.files.createDrive(letter); });
  at(kWriteDriveFile, [&] {
    rewriteTextFile(platform_.files, kDriveFile,
                    [&](TextWriter& file) { file.print(std::string(1, letter)); });
  });
  return Step::kSetUp;
}

// The program-wide trap: a program that is not there, or the error line; then the menu.
MainMenu::Step MainMenu::trap(const Failure& failure) {
  console_.clear();
  console_.blank();
  if (failure.location() == kStartProgram && failure.code() == err::kFileNotFound) {
    console_.at15(kProgramNotOnDisk);
  } else {
    printErrorLine(console_, kLineHashErrorLine, failure);
  }
  console_.blank();
  return Step::kMenuBelow;
}

// The data drive as the set-up choices show it; a missing or empty DISKDRVE is "not set".
std::string MainMenu::dataDriveShown() {
  try {
    const std::string drive = readDataDrive(platform_.files);
    return drive.empty() ? kDriveNotSet : drive + ":";
  } catch (const Failure&) {
    return kDriveNotSet;
  }
}

// A menu key: RETURN as it is, any other key upper-cased.
std::string MainMenu::key() {
  const std::string pressed = menuKey(console_);
  if (pressed == kReturn) return pressed;
  return normalise(pressed, Normalise::kPlain);
}

}  // namespace zorp
