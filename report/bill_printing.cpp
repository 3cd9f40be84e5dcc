// B: the bills of a bill file on the printer, for all clients or one.

#include "datafiles/address_file.h"
#include "datafiles/ageing_file.h"
#include "datafiles/bill_slot.h"
#include "frame/ask_again.h"
#include "frame/format.h"
#include "frame/reply.h"
#include "frame/screens.h"
#include "report/bill_layout.h"
#include "report/report_program.h"
#include "report/report_screens.h"
#include "report/trimmed_text.h"

namespace zorp {

namespace text = report_text;

namespace {
constexpr const char* kAll = "A";
constexpr int kNameCells = 12;


// The ways the programs of the suite store a typed billing name.
std::vector<std::string> storedForms(const std::string& typed) {
  std::vector<std::string> forms;
  // One typed name gives four candidate keys, some of which may be equal; a stored name counts as
  // found when it equals one of them.
  for (Normalise variant : {Normalise::kCollapseBlanks, Normalise::kBlankToNull,
                            Normalise::kDoubleBlankToNull, Normalise::kPlain}) {
    forms.push_back(billingKey(normalise(typed, variant)));
  }
  return forms;
}

BillAddress addressOf(AddressFile& addresses, const NameRecord& name) {
  BillAddress address;
  address.reLine = name.reLine;
  // A record number below 2 means no address is read: the five lines stay empty, and the bill
  // prints without an address block.
  if (name.addressRecord >= 2) address.lines = addresses.read(name.addressRecord).lines;
  return address;
}
}  // namespace

// Asks for everything before printing: the bill file, the paper, then the clients. Leaving at the
// first or last of these questions returns to the menu with nothing printed. The wait for RETURN
// gives time to switch the printer on.
ReportProgram::Step ReportProgram::bills() {
  std::optional<ChosenBill> chosen = chooseBill();
  if (!chosen) return Step::kFunctionMenu;
  BillClients clients = at(kRptReadBills, [&] { return readBillClients(chosen->designation); });
  askPaper();
  std::optional<std::string> who = askWho(clients);
  if (!who) return Step::kFunctionMenu;
  console_.at15(text::kPrinterOn);
  console_.readLine();
  console_.clear();
  at(kRptPrintBills, [&] { printBills(*chosen, clients, *who); });
  pressReturn();
  return Step::kFunctionMenu;
}

// Single sheets or continuous paper; RETURN counts as single sheets.
void ReportProgram::askPaper() {
  // The last argument does nothing, so a wrong key draws no message of its own.
  std::string paper = askUntilAccepted(
      [&] {
        console_.blank();
        console_.at15(text::kPaperQuestion);
        std::string key = menuKey(console_);
        console_.clear();
        return key == "\r" ? std::string("S") : normalise(key, Normalise::kPlain);
      },
      [](const std::string& letter) { return letter == "S" || letter == "C"; },
      [](const std::string&) {});
  // printBills reads this for both the abort notice and the pause between sheets, so the question
  // has to come before it.
  singleSheets_ = paper == "S";
}

// "A" for every client, or the key of one client with entries; nothing for RETURN.
std::optional<std::string> ReportProgram::askWho(const BillClients& clients) {
  for (;;) {
    console_.blank();
    console_.at15(text::kWhoAll);
    console_.at15(text::kWhoOne);
    console_.blank();
    console_.at15(text::kBackToMenu);
    console_.blank();
    console_.separator(Sep::kZone);
    console_.templateWalkBack(kNameCells);
    std::string reply = console_.readLine();
    console_.clear();
    if (reply.empty()) return std::nullopt;
    // Tested before the names, so a reply of "A" stands for all clients whatever the billing names
    // are.
    if (normalise(reply, Normalise::kPlain) == kAll) return std::string(kAll);
    if (reply.size() > static_cast<std::size_t>(kNameCells)) {
      console_.at15(kTooLongMessage);
      continue;
    }
    // Returns the stored key and not the text as typed, because printBills compares it with
    // billingName for equality. If several forms match, the earlier form wins.
    for (const std::string& form : storedForms(reply)) {
      for (const BillClients::Client& client : clients.clients) {
        if (client.name.billingName == form) return form;
      }
    }
    // Reached when no client in the bill file matches. The name file is searched just to choose
    // the message: a client on file without entries, or a name that is not there. Its records are
    // read from 2 up to lastRecord.
    NameFile names(platform_.files, NameFile::pathFor(drive_, name_));
    bool known = false;
    for (int r = 2; r <= names.header().lastRecord && !known; ++r) {
      std::string key = names.read(r).billingName;
      for (const std::string& form : storedForms(reply)) known = known || key == form;
    }
    console_.at15(known ? text::kNoEntriesForName : text::kNameNotFound);
  }
}

// Asks first whether a key is waiting, so that printing does not stop for one. A key other than
// "A" is used up and ignored.
bool ReportProgram::abortPressed() {
  if (!console_.keyWaiting()) return false;
  std::string key = console_.readKey();
  return key == "A" || key == "a";
}

// Looks up the period's slot once, then takes the clients one by one: previous balance, bill
// worked out, lines laid out, pages printed. The ageing file is only read here; printing a bill
// does not post it.
void ReportProgram::printBills(const ChosenBill& chosen, BillClients& clients,
                               const std::string& who) {
  FileSystem& fs = platform_.files;
  AgeingFile ageing(fs, drive_, name_);
  BillSlot slot = findBillSlot(ageing, chosen.dates.end);
  AddressFile addresses(fs, AddressFile::pathFor(drive_, name_));
  if (!singleSheets_) console_.at15(text::kAbortNotice);
  // Called by BillPages between pages, within a bill as well as between bills. With continuous
  // paper it returns at once.
  BillPages pages(platform_.printer, [&] {
    if (!singleSheets_) return;
    console_.at15(text::kChangePaper);
    console_.readLine();
  });
  int printed = 0;
  Cents total = 0;
  bool aborted = false;
  for (BillClients::Client& client : clients.clients) {
    if (who != kAll && client.name.billingName != who) continue;
    // Looked at between bills, and not before the first one, so a bill once begun is printed to
    // its end and the count and total agree with the paper.
    if (printed > 0 && abortPressed()) {
      aborted = true;
      break;
    }
    console_.at15(client.name.billingName);
    // A bill of a period not on file yet starts from what the newest period ends with.
    SlotFigures figures = billFigures(ageing, slot, client.name.ageingRecord);
    // A period already on file starts from its start figure, as in post(), and not from its total
    // due.
    Cents previous = toCents(slot.later ? figures.totalDue() : figures.start);
    ClientBill bill =
        workOutBill(client.name.billingName, client.items, codes_, categories_, previous);
    BillAddress address = addressOf(addresses, client.name);
    pages.print(billLines(bill, heading_, chosen.dates.end, address, codes_, categories_),
                continuedLine(bill, address));
    ++printed;
    total += bill.newBalance();
  }
  // Outside the loop, so the print job is also closed after an abort or when no bill was printed.
  platform_.printer.endJob();
  console_.clear();
  if (aborted) console_.at15(text::kPrintAborted);
  // A run for one client does not list the entries' unknown names.
  if (who == kAll) listUnknownNames(clients.unknownNames);
  console_.blank();
  // The total adds up new balances, so a client in credit lowers it.
  console_.at15("*** " + std::to_string(printed) + " BILLS PRINTED.  TOTAL: " +
                trimmed(formatNumber("$$#####,.##", dollarsOf(total))) + " ***");
}

}  // namespace zorp
