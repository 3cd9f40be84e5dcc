// ZORPIN start-up: the opening menu, the billing code file name, the code
// table, the name file and the printed copy.
#include "entry/entry_program.h"

#include <limits>

#include "entry/entry_screens.h"

#include "frame/drive.h"
#include "frame/key_fields.h"
#include "frame/launcher.h"
#include "frame/program_shape.h"
#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {
namespace {
constexpr const char* kWait = "--- Wait ---";
constexpr int kFirstPageLines = 3;
}  // namespace

EntryProgram::Step EntryProgram::openingMenu() {
  closeAll();
  printed_ = false;
  askOpeningMenu(console_, platform_.launcher, kEntryMenu, titleDue_, kEntryStartMain);
  titleDue_ = false;
  return Step::kDataDrive;
}

EntryProgram::Step EntryProgram::readDriveFile() {
  drive_ = at(kEntryReadDrive, [&] { return readDataDrive(platform_.files); });
  return Step::kFileName;
}

EntryProgram::Step EntryProgram::askFileName() {
  name_ = askBillingCodeFileName(console_, kEntryNamePrompt);
  if (name_.empty()) return Step::kOpeningMenu;
  if (!at(kEntryTakePractice, [&] { return lock_.takePractice(platform_.files, drive_, name_); })) {
    console_.blank();
    console_.at15(kPracticeInUseNotice);
    console_.blank();
    return Step::kFileName;
  }
  console_.at15(kWait);
  return Step::kPractice;
}

EntryProgram::Step EntryProgram::loadPractice() {
  loadCodeTable();
  if (!openNameFile()) return Step::kOpeningMenu;
  return Step::kPrintedCopy;
}

// The codes and rates of version 0 and the conversion factors; a factor whose
// value is 0 becomes "1".
void EntryProgram::loadCodeTable() {
  TextReader rates = at(kEntryOpenRates, [&] {
    return openRateFile(platform_.files, drive_, name_, '0');
  });
  at(kEntryReadRates, [&] { readRates(rates, table_); });
  rates.close();
  TextReader fields = at(kEntryOpenTable, [&] {
    return openCodeTableFile(platform_.files, drive_, name_);
  });
  at(kEntryReadTable, [&] { readCodeTableFields(fields, table_); });
  fields.close();
  for (std::size_t i = 0; i < table_.size(); ++i) {
    CodeEntry& entry = table_[i];
    if (entry.factorValue() == 0) entry.factor = "1";
    // The table stays as loaded: each amount is priced from these values. A
    // rate too large to read as a number is read again for its own amounts,
    // which fail there; the other codes are priced as usual.
    try {
      rateValues_[i] = entry.rateValue();
    } catch (const Failure&) {
      rateValues_[i] = std::numeric_limits<double>::quiet_NaN();
    }
    factorValues_[i] = entry.factorValue();
  }
}

// The name file: missing, out of order (to ZORPSORT), or open with its sorted part.
bool EntryProgram::openNameFile() {
  std::string path = NameFile::pathFor(drive_, name_);
  bool found = at(kEntryNameFile, [&] {
    if (!platform_.files.exists(path)) return false;
    names_.emplace(platform_.files, path);
    return !names_->header().missing();
  });
  if (!found) {
    names_.reset();
    console_.blank();
    console_.print("*** YOUR NAME FILE NOT FOUND ON " + drive_ + "     PUT YOUR FILE " + name_ +
                   ".KEY");
    console_.print("     ON DRIVE " + drive_);
    console_.blank();
    return false;
  }
  if (names_->header().orderFlag == 'U') {
    names_.reset();
    console_.blank();
    at(kEntryHandOff, [&] { handOffForSorting(console_, platform_.files, platform_.launcher, name_, 1); });
  }
  sortedCount_ = names_->header().namesInUse;
  return true;
}

EntryProgram::Step EntryProgram::askPrintedCopy() {
  console_.clear();
  console_.blankLines(2);
  console_.at15("Do You Want A Printed Copy Of Your Input? Y/N");
  for (;;) {
    std::string key = readNormalKey(console_, Normalise::kCollapseBlanks);
    if (key == "\r" || key == "N") {
      printed_ = false;
      console_.clear();
      return Step::kNewOrOld;
    }
    if (key == "Y") break;
  }
  printed_ = true;
  setUpPrinter();
  return Step::kNewOrOld;
}

void EntryProgram::setUpPrinter() {
  console_.blank();
  printerLines_ = kFirstPageLines;
  page_ = 0;
  console_.clear();
  for (;;) {
    console_.at15("  S  For Single Sheet Or C  For Continuous Paper ?");
    std::string key = readNormalKey(console_, Normalise::kCollapseBlanks);
    if (key == "\r") key = "S";
    console_.clear();
    console_.at15(key);
    if (key == "S" || key == "C") {
      paper_ = key;
      break;
    }
    console_.blank();
  }
  console_.blank();
  console_.clear();
  console_.at15("--- PRESS RETURN WHEN YOUR PRINTER IS ON ---");
  console_.readLine();
  console_.clear();
}

}  // namespace zorp
