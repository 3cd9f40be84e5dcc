#include "ageing/trial_balance.h"

#include <algorithm>
#include <vector>

#include "datafiles/name_file.h"
#include "ageing/ageing_report.h"
#include "frame/drive.h"
#include "frame/progress.h"
#include "ageing/ageing_screens.h"
#include "frame/program_shape.h"
#include "frame/screen_texts.h"

namespace zorp {
namespace {

constexpr int kHandOffCode = 4;

// Ends the line when the print position is not at its start.
void endLine(Console& console) {
  if (console.column() != 1) console.newline();
}

}  // namespace

AgeingTrialBalance::AgeingTrialBalance(Platform& platform)
    : platform_(platform), console_(platform.console) {}

int AgeingTrialBalance::run() {
  static constexpr StepPlan<AgeingTrialBalance, Step> kSteps[] = {
      {Step::kStartUp, 0, &AgeingTrialBalance::startUp},
      {Step::kOpeningMenu, 0, &AgeingTrialBalance::showOpeningMenu},
      {Step::kDataDrive, 0, &AgeingTrialBalance::dataDrive},
      {Step::kBillingName, 0, &AgeingTrialBalance::billingName},
      {Step::kReport, 0, &AgeingTrialBalance::report},
  };
  return runSteps(*this, console_, Step::kStartUp, kSteps, &AgeingTrialBalance::trap);
}

// The program-wide trap: a missing DISKDRVE has its message, everything else
// the error line; both go back to the opening menu and DISKDRVE.
AgeingTrialBalance::Step AgeingTrialBalance::trap(const Failure& failure) {
  console_.clear();
  if (failure.location() == kAgeDataDrive) {
    console_.print("*** File DISKDRVE Not Found.  Put File DISKDRVE On This Disk");
  } else {
    printErrorLine(console_, kAgeingErrorLine, failure);
  }
  console_.blank();
  return Step::kOpeningMenu;
}

AgeingTrialBalance::Step AgeingTrialBalance::startUp() {
  showStartupScreen(console_, kAgeingStartup);
  console_.setWidth(80);
  openingMenu(true);
  console_.clear();
  return Step::kDataDrive;
}

// Back at the opening menu: two blank lines and the menu without its title.
AgeingTrialBalance::Step AgeingTrialBalance::showOpeningMenu() {
  console_.blankLines(2);
  openingMenu(false);
  console_.clear();
  return Step::kDataDrive;
}

void AgeingTrialBalance::openingMenu(bool withTitle) {
  askOpeningMenu(console_, platform_.launcher, kAgeingMenu, withTitle, kAgeMainMenu);
}

AgeingTrialBalance::Step AgeingTrialBalance::dataDrive() {
  drive_ = at(kAgeDataDrive, [&] { return readDataDrive(platform_.files); });
  console_.clear();
  return Step::kBillingName;
}

AgeingTrialBalance::Step AgeingTrialBalance::billingName() {
  name_ = at(kAgeBillingName, [&] { return askBillingCodeFileName(console_, kAgeingNamePrompt); });
  if (!name_.empty()) {
    if (at(kAgeOpenAgeing, [&] { return practice_.takePractice(platform_.files, drive_, name_); })) {
      return Step::kReport;
    }
    console_.blank();
    console_.at15(kPracticeInUseNotice);
    return Step::kBillingName;
  }
  console_.blank();
  openingMenu(false);
  console_.clear();
  return Step::kBillingName;
}

AgeingTrialBalance::Step AgeingTrialBalance::report() {
  std::optional<AgeingFile> opened = at(kAgeOpenAgeing, [&] { return openAgeing(); });
  if (!opened) {
    at(kAgeNotFound, [&] { ageingNotFound(nullptr); });
    return Step::kOpeningMenu;
  }
  AgeingFile& ageing = *opened;
  AgeingHeader header = at(kAgeOpenAgeing, [&] { return ageing.readHeader(); });
  if (!AgeingFile::isSetUp(header)) {
    at(kAgeNotFound, [&] { ageingNotFound(&ageing); });
    return Step::kOpeningMenu;
  }
  labels_ = at(kAgeLabels, [&] { return columnLabels(ageing); });
  LineBuffer lines;
  Outcome outcome = writeReport(lines, ageing, header.slot);
  ageing.close();
  savePrintFile(lines);
  finishReport(outcome);
  return Step::kOpeningMenu;
}

// The print file replaces the one of an earlier report only once it is whole.
void AgeingTrialBalance::savePrintFile(const LineBuffer& lines) {
  at(kAgePrintFile, [&] {
    rewriteTextFile(platform_.files, dataPath(drive_, name_, ".AGG"),
                    [&](TextWriter& out) { out.print(lines.text(), Sep::kNone); });
  });
}

void AgeingTrialBalance::finishReport(Outcome outcome) {
  switch (outcome) {
    case Outcome::kDone: return done();
    case Outcome::kNoNameFile: return nameFileNotFound();
    case Outcome::kUnsorted:
      console_.clear();
      at(kAgeHandOff, [&] {
        handOffForSorting(console_, platform_.files, platform_.launcher, name_, kHandOffCode);
      });
  }
}

// The report only reads the ageing file: it is opened for reading, so a
// read-only file is reported on; a missing one gives nothing.
std::optional<AgeingFile> AgeingTrialBalance::openAgeing() {
  try {
    return AgeingFile(platform_.files, drive_, name_, OpenMode::kInput);
  } catch (const Failure& failure) {
    if (failure.code() != err::kFileNotFound) throw;
    return std::nullopt;
  }
}

// A missing or not set-up ageing file: one found without bytes is deleted; one
// that held data is kept (a report never destroys receivables).
void AgeingTrialBalance::ageingNotFound(AgeingFile* ageing) {
  if (ageing != nullptr) {
    bool created = ageing->createdByOpen();
    ageing->close();
    if (created) removeIfExists(platform_.files, ageing->path());
  }
  console_.clear();
  console_.at15("*** " + drive_ + ":" + name_ + " NOT FOUND ***");
  console_.at15("Your Files On " + drive_ + " Are:");
  console_.separator(Sep::kZone);
  console_.print(" ", Sep::kNone);
  try {
    listFiles(console_, platform_.files, drive_, ".AGE");
  } catch (const Failure&) {
    endLine(console_);
    console_.print("  *** THERE ARE NO .AGE FILES ON DRIVE " + drive_ + ":");
  }
}

std::array<std::string, kSlots> AgeingTrialBalance::columnLabels(AgeingFile& ageing) {
  PeriodDates dates = ageing.readDates();
  std::array<int, kSlots> slots = slotsNewestFirst(ageing.readHeader().slot);
  std::array<std::string, kSlots> labels;
  for (int j = 0; j < kSlots; ++j) labels[j] = columnLabel(dates[slots[j] - 1]);
  return labels;
}

AgeingTrialBalance::Outcome AgeingTrialBalance::writeReport(ItemOutput& out, AgeingFile& ageing,
                                                            int slot) {
  TrialBalanceWriter writer(out, labels_);
  writer.begin();
  std::string path = NameFile::pathFor(drive_, name_);
  if (!at(kAgeNameTest, [&] { return nameFileThere(path); })) return Outcome::kNoNameFile;
  NameFile names =
      at(kAgeNameTest, [&] { return NameFile(platform_.files, path, OpenMode::kInput); });
  if (names.header().missing()) return Outcome::kNoNameFile;
  if (names.header().orderFlag != 'S') return Outcome::kUnsorted;
  at(kAgeReport, [&] { ageClients(names, ageing, slot, writer); });
  at(kAgeReportEnd, [&] { writer.finish(); });
  return Outcome::kDone;
}

// The suite's existence test (open for input); any failure counts as missing.
bool AgeingTrialBalance::nameFileThere(const std::string& path) {
  try {
    return platform_.files.exists(path);
  } catch (const Failure&) {
    return false;
  }
}

// The name records and the balance records are each read in one go; a record
// beyond the end of its file reads as zeros (a name without ageing record).
void AgeingTrialBalance::ageClients(NameFile& names, AgeingFile& ageing, int slot,
                                    TrialBalanceWriter& writer) {
  std::vector<NameRecord> records = names.readRecordsInFile();
  std::vector<BalanceRecord> balances = ageing.readBalances();
  const BalanceRecord zeros;
  RunProgress progress(console_);  // the hold ends with the clients
  for (const NameRecord& name : records) {
    if (name.ageingRecord < 1) continue;
    auto r = static_cast<std::size_t>(name.ageingRecord);
    const BalanceRecord& balance = r <= balances.size() ? balances[r - 1] : zeros;
    std::optional<ClientAgeing> client = ageClient(balance, slot);
    if (!client) continue;
    progress.show(name.billingName);
    writer.addClient(name.billingName, *client);
  }
}

void AgeingTrialBalance::nameFileNotFound() {
  console_.clear();
  console_.blank();
  console_.at15("*** " + drive_ + ":" + name_ + ".KEY  NOT FOUND");
  console_.at15("    YOUR FILES ON " + drive_ + ":  ARE:");
  console_.blank();
  console_.separator(Sep::kZone);
  console_.print(" ", Sep::kNone);
  try {
    listFiles(console_, platform_.files, drive_, ".KEY");
    console_.blank();
  } catch (const Failure&) {
    console_.blank();
    console_.print("***  THERE ARE NO .KEY FILES ON THAT DISK ***");
    console_.blank();
  }
}

void AgeingTrialBalance::done() {
  console_.clear();
  console_.blank();
  console_.separator(Sep::kZone);
  console_.separator(Sep::kZone);
  console_.print("*** DONE ***");
}

}  // namespace zorp
