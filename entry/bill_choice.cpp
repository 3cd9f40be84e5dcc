// ZORPIN start-up: new or old bills, the drive and name of the bill file, the
// drive test and the period dates.
#include "entry/entry_program.h"

#include "datafiles/bill_dates.h"
#include "frame/drive.h"
#include "frame/key_fields.h"
#include "frame/reply.h"
#include "frame/screen.h"
#include "frame/screens.h"

namespace zorp {
namespace {
constexpr const char* kNeedLetter = "*** NEED LETTER BETWEEN 'A' & 'L' ***";
constexpr std::size_t kLongestBillName = 8;
constexpr int kBillNameCells = 8;
constexpr int kDateCells = 8;

bool isDriveLetter(const std::string& key) { return key.size() == 1 && key[0] >= 'A' && key[0] <= 'L'; }

// A blank line, the text at column 15 and an empty line.
void printFramed(Console& console, const char* text) {
  console.blank();
  console.at15(text);
  console.print("");
}
}  // namespace

EntryProgram::Step EntryProgram::askNewOrOld() {
  console_.blank();
  console_.at15("Add This Data To Existing File?");
  for (;;) {
    std::string key = console_.readKey();
    if (key == "\r") {
      console_.clear();
      return Step::kFileName;
    }
    key = normalise(key, Normalise::kCollapseBlanks);
    console_.blank();
    if (key == "Y" || key == "N") {
      addToExisting_ = key == "Y";
      console_.clear();
      return addToExisting_ ? Step::kOldName : Step::kNewDrive;
    }
  }
}

EntryProgram::Step EntryProgram::askNewDrive() {
  console_.blank();
  console_.at15("DRIVE To Save Your NEW Data?");
  for (;;) {
    std::string key = console_.readKey();
    if (key == "\r") continue;
    console_.clear();
    console_.print(key);
    key = normalise(key, Normalise::kCollapseBlanks);
    if (!isDriveLetter(key)) {
      printFramed(console_, kNeedLetter);
      continue;
    }
    if (!driveReady(key)) return Step::kNewDrive;
    billDrive_ = key;
    return Step::kNewName;
  }
}

// The drive test under its local trap: a drive that fails it gets its
// message and the drive question again, without clearing the screen.
bool EntryProgram::driveReady(const std::string& letter) {
  try {
    proveDriveWritable(platform_.files, letter);
    return true;
  } catch (const Failure&) {
    console_.blank();
    console_.at15("*** DRIVE " + letter + ": NOT READY/AVAILABLE");
    return false;
  }
}

// A bill file name read and checked: none after a refusal (asked again), ""
// for RETURN.
std::optional<std::string> EntryProgram::readBillName(const char* question) {
  console_.at15(question);
  console_.blank();
  console_.separator(Sep::kZone);
  console_.print(" ", Sep::kZone);  // the cells stand at column 29
  std::string reply = readOnTemplate(console_, kBillNameCells);
  console_.clear();
  if (reply.size() > kLongestBillName) {
    console_.at15(kTooLongMessage);
  } else if (reply.find('.') != std::string::npos) {
    console_.at15(kNoPeriodsMessage);
  } else if (reply.find('/') != std::string::npos) {
    console_.at15(kNoSlashesMessage);
  } else {
    return normalise(reply, Normalise::kCollapseBlanks);
  }
  return std::nullopt;
}

EntryProgram::Step EntryProgram::askNewName() {
  std::optional<std::string> name = readBillName("File Name For These NEW Bills?");
  if (!name) return Step::kNewName;
  if (name->empty()) return Step::kNewOrOld;
  billName_ = *name;
  return Step::kBillFile;
}

EntryProgram::Step EntryProgram::askOldName() {
  std::optional<std::string> name = readBillName("File Name Of These OLD Bills?");
  if (!name) return Step::kOldName;
  if (name->empty()) return Step::kNewOrOld;
  billName_ = *name;
  return Step::kOldDrive;
}

EntryProgram::Step EntryProgram::askOldDrive() {
  for (;;) {
    console_.blank();
    console_.separator(Sep::kZone);
    console_.print("Disk DRIVE Where You Saved These OLD Entries?  ", Sep::kNone);
    std::string key = console_.readKey();
    if (key == "\r") {
      console_.clear();
      return Step::kNewOrOld;
    }
    key = normalise(key, Normalise::kCollapseBlanks);
    console_.newline();
    console_.at15(key);
    if (!isDriveLetter(key)) {
      printFramed(console_, kNeedLetter);
      continue;
    }
    if (!driveReady(key)) continue;
    billDrive_ = key;
    return Step::kBillFile;
  }
}

// One period date, asked until it has the form; after a refusal the question
// comes again with its heading or, for `templateOnly`, the template alone.
std::string EntryProgram::askPeriodDate(const char* question, bool templateOnly) {
  bool heading = true;
  for (;;) {
    if (heading) {
      console_.blank();
      console_.at15(question);
    }
    console_.separator(Sep::kZone);
    std::string reply = readOnTemplate(console_, kDateCells);
    console_.clear();
    if (isPeriodDate(reply)) return reply;
    console_.blank();
    console_.print(kPeriodDateForm);
    console_.print("");
    heading = !templateOnly;
  }
}

BillPeriodDates EntryProgram::askPeriodDates() {
  BillPeriodDates dates;
  dates.start = askPeriodDate("Beginning Date For These Bills?", false);
  if (printed_) at(kEntryPrinter, [&] { printLine(std::string(28, ' ') + "STARTING DATE: " + dates.start, 0); });
  dates.end = askPeriodDate("Ending Date For These Bills?", true);
  printPeriodDates(dates);
  return dates;
}

void EntryProgram::printPeriodDates(const BillPeriodDates& dates) {
  if (!printed_) return;
  at(kEntryPrinter, [&] {
    printLine(std::string(28, ' ') + "ENDING DATE: " + dates.end, 0);
    printLine(std::string(28, ' ') + std::string(40, '-'), 0);
    printLine(" ", 0);
  });
  printerLines_ += 4;
}

}  // namespace zorp
