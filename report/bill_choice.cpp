// The bill file of a run: its designation asked and checked as the merge
// checks it, its period dates, and its live entries by client.

#include <map>

#include "datafiles/bill_dates.h"
#include "datafiles/designation.h"
#include "frame/ask_again.h"
#include "frame/screen.h"
#include "frame/screens.h"
#include "report/report_program.h"
#include "report/report_screens.h"
#include "report/trimmed_text.h"

namespace zorp {

namespace text = report_text;

namespace {
constexpr int kReplyColumn = 17;
constexpr int kNameCells = 8;
constexpr int kDateCells = 8;

}  // namespace

// The drive-and-name template: one cell, a blank and eight cells from column
// 17; the screen is cleared after the reply.
std::string ReportProgram::readDesignation() {
  console_.blank();
  console_.at15(text::kBillFileQuestion);
  console_.at15(text::kBillFileQuestion2);
  console_.blank();
  console_.at15(text::kBackToMenu);
  console_.blank();
  console_.separator(Sep::kZone);
  console_.print(std::string("  ") + char(kTemplateCell) + " ", Sep::kNone);
  console_.templateLineAbove(kNameCells, kReplyColumn);
  std::string reply = console_.readLine();
  console_.clear();
  return reply;
}

// True when the bill file holds entries. A file the open created is removed
// again and the drive's bill files are listed; a name the file layer cannot
// take is refused.
bool ReportProgram::billFileThere(const std::string& designation) {
  std::optional<BillFile> bill;
  try {
    bill.emplace(platform_.files, designation);
  } catch (const Failure& failure) {
    if (failure.code() != err::kBadFileName) throw;
    console_.blank();
    console_.at15(text::kBadFileName);
    return false;
  }
  if (bill->exists()) return true;
  bill->closeAndRemoveCreated();
  console_.blank();
  console_.print(text::kBillFileMissing);
  console_.print(text::kYourFilesAre);
  try {
    listFiles(console_, platform_.files, driveOf(designation), bill::kBillSuffix);
    console_.blank();
  } catch (const Failure&) {
    console_.blank();
    console_.print(text::kNoBillFiles);
    console_.blank();
  }
  return false;
}

std::string ReportProgram::askEndingDate() {
  return askUntilAccepted(
      [&] {
        console_.blank();
        console_.at15(text::kEndingDateQuestion);
        console_.separator(Sep::kZone);
        console_.templateWalkBack(kDateCells);
        std::string reply = console_.readLine();
        console_.clear();
        return reply;
      },
      [](const std::string& reply) { return isPeriodDate(reply); },
      [&](const std::string&) { refuseDate(); });
}

void ReportProgram::refuseDate() {
  console_.blank();
  console_.print(kPeriodDateForm);
  console_.print("");
}

std::optional<ReportProgram::ChosenBill> ReportProgram::chooseBill() {
  for (;;) {
    std::string reply = readDesignation();
    if (reply.empty()) return std::nullopt;
    DesignationReply checked = checkDesignation(reply);
    if (!checked.accepted()) {
      console_.at15(checked.refusal);
      continue;
    }
    if (!at(kRptBillFile, [&] { return billFileThere(checked.designation); })) continue;
    ChosenBill chosen{checked.designation, {}};
    std::optional<BillPeriodDates> dates = at(kRptBillFile, [&] {
      return findPeriodDates(platform_.files, drive_, chosen.designation);
    });
    if (dates) {
      chosen.dates = *dates;
    } else {
      console_.blank();
      console_.at15(text::kDatesNotFound);
      console_.print("");
      chosen.dates.end = askEndingDate();
    }
    return chosen;
  }
}

// Live entries in saved order, gathered by billing name and matched with the
// name file in its order; names that are not in it are kept apart.
BillClients ReportProgram::readBillClients(const std::string& designation) {
  std::map<std::string, std::vector<BillItem>> byName;
  std::vector<std::string> order;
  {
    BillFile bill(platform_.files, designation);
    int last = bill.lastEntry();
    for (int n = bill::kFirstEntry; n <= last; ++n) {
      BillEntry entry = bill.readEntry(n);
      if (entry.erased()) continue;
      std::string narrative;
      if (entry.hasNarrative()) narrative = trimmedRight(bill.readNarrative(entry.narrative()));
      auto [it, added] = byName.try_emplace(entry.name());
      if (added) order.push_back(entry.name());
      it->second.push_back(BillItem{entry, narrative});
    }
    bill.close();
  }
  BillClients result;
  NameFile names(platform_.files, NameFile::pathFor(drive_, name_));
  for (int r = 2; r <= names.header().lastRecord; ++r) {
    NameRecord record = names.read(r);
    if (record.isDeleted()) continue;
    auto it = byName.find(record.billingName);
    if (it == byName.end()) continue;
    result.clients.push_back({r, record, std::move(it->second)});
    byName.erase(it);
  }
  for (const std::string& name : order) {
    if (byName.count(name)) result.unknownNames.push_back(name);
  }
  return result;
}

void ReportProgram::listUnknownNames(const std::vector<std::string>& names) {
  if (names.empty()) return;
  console_.blank();
  console_.at15(text::kUnknownNames);
  for (const std::string& name : names) console_.at15("   " + trimmedRight(name));
}

void ReportProgram::pressReturn() {
  console_.blank();
  console_.at15(text::kPressReturn);
  console_.readLine();
  console_.clear();
}

}  // namespace zorp
