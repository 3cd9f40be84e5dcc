#include "sort/name_file_sort.h"

#include "datafiles/name_rewrite.h"
#include "datafiles/name_sort.h"
#include "frame/files.h"
#include "frame/launcher.h"
#include "frame/screen_texts.h"
#include "frame/screens.h"
#include "frame/program_shape.h"

namespace zorp {

namespace {

constexpr const char* kNoDriveFile = "*** Your File DISKDRVE Not Found On This Disk! ***";
constexpr const char* kCannotFile = "***  I CAN'T FILE THE FILE I CAME FROM!  ***";
constexpr const char* kEraseQuestion = "     DID YOU ERASE SOMETHING?";
constexpr const char* kNewFileWritten = " --- NEW FILE WRITTEN ---";
constexpr const char* kPressReturn = "PRESS RETURN ";
// Deleted before the failure messages when the hand-off code is below 2.
constexpr const char* kDashFile = "-";
constexpr int kFailedStatus = 1;

}  // namespace

NameFileSort::NameFileSort(Platform& platform)
    : platform_(platform), console_(platform.console) {}

int NameFileSort::run() {
  static constexpr StepPlan<NameFileSort, Step> kSteps[] = {
      {Step::kStart, 0, &NameFileSort::start},
      {Step::kHandOff, 0, &NameFileSort::takeHandOff},
      {Step::kLoad, 0, &NameFileSort::load},
      {Step::kSort, 0, &NameFileSort::sort},
      {Step::kWrite, 0, &NameFileSort::write},
      {Step::kHandBack, 0, &NameFileSort::handBack},
  };
  return runSteps(*this, console_, Step::kStart, kSteps, &NameFileSort::trap);
}

NameFileSort::Step NameFileSort::start() {
  drive_ = at(kReadDrive, [&] { return readDataDrive(platform_.files); });
  return Step::kHandOff;
}

NameFileSort::Step NameFileSort::takeHandOff() {
  handOff_ = at(kReadHandOff, [&] { return readHandOff(platform_.files); });
  console_.setWidth(80);
  const bool free = at(kOpenNameFile, [&] {
    return practice_.takePractice(platform_.files, drive_, handOff_.name);
  });
  if (!free) {
    console_.at15(kPracticeInUseNotice);
    failed();  // FILENAME stays: the sort can be run again once the practice is free
  }
  at(kOpenNameFile, [&] {
    const std::string path = NameFile::pathFor(drive_, handOff_.name);
    // A random open would create a missing file: test for it first.
    if (!platform_.files.exists(path)) throw Failure(err::kFileNotFound, 0, path);
    names_ = std::make_unique<NameFile>(platform_.files, path);
    if (names_->header().missing()) throw Failure(err::kFileNotFound, 0, path);
  });
  return Step::kLoad;
}

NameFileSort::Step NameFileSort::load() {
  at(kLoadTable, [&] {
    records_ = names_->readAll();
    index_.load(records_);
  });
  return Step::kSort;
}

NameFileSort::Step NameFileSort::sort() {
  at(kSort, [&] { sortNameIndex(index_, console_, kSortProgramSort); });
  return Step::kWrite;
}

NameFileSort::Step NameFileSort::write() {
  at(kWriteSorted, [&] {
    missingRecords_ =
        rewriteNameFile(platform_.files, *names_, records_, index_.entries()).missingRecords;
  });
  return Step::kHandBack;
}

NameFileSort::Step NameFileSort::handBack() {
  at(kHandBack, [&] {
    console_.blank();
    console_.clear();
    console_.print(kNewFileWritten);
    if (missingRecords_ > 0) reportMissingRecords();
    const std::string program = handOffProgram(handOff_.code);
    // FILENAME is kept unless the program can be started.
    if (!platform_.launcher.available(program)) throw Failure(err::kFileNotFound, 0, program);
    platform_.files.remove(kHandOffFile);
    startProgram(platform_.launcher, program);
  });
  throw Failure(err::kInternal, kHandBack);  // startProgram does not return
}

// A header that counted more name records than the file held: the new file
// holds the names that were there; the operator reads how many were missing
// before the next program clears the screen.
void NameFileSort::reportMissingRecords() {
  console_.blank();
  console_.at15("*** THE NAME FILE WAS SHORT: " + std::to_string(missingRecords_) +
                " NAME RECORDS WERE MISSING ***");
  console_.at15(kPressReturn);
  console_.readLine();
}

// Both traps end the program; a failure inside them ends it through the run
// loop's last-resort report.
NameFileSort::Step NameFileSort::trap(const Failure& failure) {
  if (failure.location() == kReadDrive) {
    console_.at15(kNoDriveFile);
    endProgram(kFailedStatus);
  }
  failed();
}

void NameFileSort::failed() {
  if (handOff_.code < 2) removeIfExists(platform_.files, kDashFile);
  console_.blank();
  console_.at15(kCannotFile);
  console_.at15(kEraseQuestion);
  endProgram(kFailedStatus);
}

}  // namespace zorp
