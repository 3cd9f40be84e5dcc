// Printing on the line printer: the billing name list, and the addresses in
// full or as mailing addresses only, continuously or a page at a time. Every
// run ends at the print menu; the abort key is read between entries.

#include "address/address_program.h"
#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {

namespace {
constexpr int kNamesPerPage = 54;
constexpr int kEntriesPerPage = 6;
constexpr int kLinesPerPage = 54;
constexpr int kPageNumberColumn = 32;
constexpr const char* kAbortNotice = "Press  A  To Abort Print";

bool isAbortKey(const std::string& key) { return key == "A" || key == "a"; }
}  // namespace

AddressProgram::Step AddressProgram::printMenu() {
  if (isAbortKey(abortKey_)) console_.clear();
  console_.blank();
  console_.print("  C  To Print Addresses CONTINUOUSLY");
  console_.print("  O  To Print Addresses ONE Page At A Time");
  console_.print("  B  To Print BILLING Names Continuously");
  console_.print("  P  To Print Billing Names and PAUSE Between Pages");
  console_.blank();
  console_.print("  RETURN  To Return to Previous Menu");
  console_.print("    ", Sep::kNone);
  const std::string key = console_.readKey();
  console_.clear();
  pause_ = false;
  onPage_ = 0;
  if (key == "\r") {
    printMode_ = false;
    return Step::kMainMenu;
  }
  const std::string choice = normalise(key, Normalise::kBlankToNull);
  console_.at15(choice);
  if (index_.orderFlag == 'U') sortIndex();
  pause_ = choice == "O" || choice == "P";
  if (choice == "C" || choice == "O") {
    printMode_ = true;
    return Step::kLookPrompt;
  }
  if (choice == "B" || choice == "P") return at(kPrintNames, [&] { return printNames(); });
  return Step::kPrintMenu;
}

void AddressProgram::paperSetUp() {
  page_ = 0;
  onPage_ = 0;
  abortKey_.clear();
  // At column 1, also after the blank at column 15 of the detail question.
  if (console_.column() != 1) console_.newline();
  console_.print("  *** SET PAPER, TURN ON PRINTER.  PRESS RETURN WHEN READY ***");
  console_.readLine("    ");
  console_.clear();
  if (!pause_) abortNotice();
}

void AddressProgram::abortNotice() {
  console_.clear();
  console_.at15(kAbortNotice);
}

// The page number at column 32 and the form feed; with the pause, the change
// of paper. False when the operator aborts there.
bool AddressProgram::endPage() {
  Printer& printer = platform_.printer;
  ++page_;
  printer.print(std::string(kPageNumberColumn - 1, ' '), Sep::kNone);
  printer.print(page_);
  printer.formFeed();
  return !pause_ || changePaper();
}

bool AddressProgram::changePaper() {
  console_.clear();
  console_.blank();
  console_.at15("***  CHANGE PAPER THEN PRESS RETURN TO CONTINUE ***");
  console_.at15("Press A  To Abort     ");
  for (;;) {
    const std::string key = console_.readKey();
    if (isAbortKey(key)) {
      abortKey_ = key;
      return false;
    }
    if (key == "\r") return true;
  }
}

// The keyboard read without waiting.
bool AddressProgram::abortPressed() {
  if (!console_.keyWaiting()) return false;
  abortKey_ = console_.readKey();
  return isAbortKey(abortKey_);
}

AddressProgram::Step AddressProgram::printNames() {
  Printer& printer = platform_.printer;
  paperSetUp();
  for (int k = 1; k <= index_.size(); ++k) {
    const NameEntry& entry = index_.entry(k);
    if (isDeletedKey(entry.name)) break;
    printer.at15(entry.name);
    if (++onPage_ >= kNamesPerPage) {
      printer.blank();
      if (!endPage()) return jobDone(kPrintNames);
      onPage_ = 0;
      if (!pause_) abortNotice();
    }
    if (abortPressed()) return jobDone(kPrintNames);
  }
  return endRun(kPrintNames);
}

// From the entry the look prompt found to the end of the index.
AddressProgram::Step AddressProgram::printAddresses(NameRecord name, AddressRecord address,
                                                    Balances balances) {
  console_.clear();
  if (!chooseDetail()) return Step::kPrintMenu;
  paperSetUp();
  for (;;) {
    if (abortPressed()) return jobDone(kPrintAddresses);
    if (!at(kPrintAddresses, [&] { return printEntry(name, address, balances); })) {
      return jobDone(kPrintAddresses);
    }
    ++position_;
    if (!currentEntry(name, address, balances)) return endRun(kPrintAddresses);
  }
}

// E (everything) or O (only the address); false for RETURN.
bool AddressProgram::chooseDetail() {
  for (;;) {
    console_.print("     Print Phone #'s & Everything, E, Or Only Address, O ?");
    console_.separator(Sep::kZone);
    console_.print(" ", Sep::kNone);
    const std::string key = console_.readKey();
    if (key == "\r") return false;
    const std::string choice = normalise(key, Normalise::kBlankToNull);
    if (choice == "E" || choice == "O") {
      detail_ = choice[0];
      return true;
    }
  }
}

// One entry, and the page end it completes; false when the operator aborts
// at the change of paper. Address lines beginning with "@" are notes, left
// out of (and not counted on) a page of mailing addresses.
bool AddressProgram::printEntry(const NameRecord& name, const AddressRecord& address,
                                const Balances& balances) {
  Printer& printer = platform_.printer;
  if (detail_ == 'E') {
    printer.at15("  Name:         1) " + address.lines[0]);
    for (int n = 2; n <= kAddressLines; ++n) {
      printer.at15("  Address       " + std::to_string(n) + ") " + address.lines[n - 1]);
    }
    printer.at15("  Billing Name  6) " + name.billingName);
    printer.at15("  'RE' Line     7) " + name.reLine);
    printer.printUsing("                Present Bal:  8) $$####,.##", balances.figures.totalDue());
    printer.at15(std::string("  Rate Version  9) ") + name.rateVersion);
    printer.blank();
    if (++onPage_ < kEntriesPerPage) return true;
    onPage_ = 0;
    return endPage();
  }
  for (const std::string& line : address.lines) {
    if (line[0] == '@') continue;
    printer.at15(line);
    ++onPage_;
  }
  printer.blank();
  printer.blank();
  onPage_ += 2;
  if (onPage_ <= kLinesPerPage) return true;
  onPage_ = 1;
  return endPage();
}

AddressProgram::Step AddressProgram::endRun(Location location) {
  console_.clear();
  at(location, [&] { platform_.printer.formFeed(); });
  return jobDone(location);
}

// A run is over, at its end or aborted: the printer gets the whole job, and
// one that could not take it (a printer command that failed) is reported as
// a printer fault.
AddressProgram::Step AddressProgram::jobDone(Location location) {
  at(location, [&] { platform_.printer.endJob(); });
  return Step::kPrintMenu;
}

}  // namespace zorp
