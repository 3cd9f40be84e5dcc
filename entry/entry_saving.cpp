// ZORPIN: saving the pending entry, the bill header, and the printed copy of
// saved entries with its page check.
#include "entry/entry_program.h"

#include "frame/format.h"
#include "frame/screens.h"

namespace zorp {
namespace {
constexpr int kHeaderEvery = 10;
constexpr int kPageLines = 52;
}  // namespace

// The entry is saved first, then the counters move on, then it is printed:
// a disk error never leaves a printed entry unsaved, and a printer fault never
// loses a saved one. The pending entry is saved as it stands (a failed save
// leaves data entry, and the next billing name starts a new one); after the
// save it changes places with the one saved before, which the printed copy
// reads, so no entry is copied.
void EntryProgram::saveEntry() {
  pending_.entry.setName(clientKey_);
  std::optional<std::string_view> text;
  if (pending_.narrated) {
    text = pending_.narrative;
  } else {
    pending_.entry.setNarrative(0);
  }
  int n = at(kEntrySave, [&] { return bill_->saveEntry(pending_.entry, text); });
  // Three blanks and ten "-" before the number, a blank and ten "-" after it.
  console_.blank();
  console_.print("   ----------Previous Entry Saved As Entry #", Sep::kNone);
  console_.print(static_cast<long>(n), Sep::kNone);
  console_.print(" ----------");
  console_.print("");
  std::swap(saved_, pending_);
  pending_.reset();
  pending_.entry.setName(clientKey_);
  if (++savedSinceHeader_ > kHeaderEvery) {
    savedSinceHeader_ = 0;
    writeBillHeader();
  }
  if (printed_) printSaved(n, saved_);
}

void EntryProgram::writeBillHeader() {
  at(kEntrySave, [&] { bill_->writeHeader(kEntryReopenBill); });
}

void EntryProgram::printSaved(int n, const PendingEntry& saved) {
  at(kEntryPrintEntry, [&] {
    printLine("Entry #: " + printItem(static_cast<long>(n)) + " ;  Name: " + clientKey_ +
                  " ;  Amt & Code: " + saved.amountText + " ;  Date: " + saved.shownDate,
              1);
    pageCheck();
    platform_.printer.printUsing("                 Dollars:$$#####,.##", saved.entry.dollars());
    printerLines_ += 1;
    if (saved.narrative.compare(0, 12, std::string(12, ' ')) != 0) {
      printLine("Narrative: " + saved.narrative, 0);
      printLine(" ", 0);
      printerLines_ += 2;
    } else {
      printLine(" ", 1);
    }
    pageCheck();
  });
}

// One more line; past 52 the page ends with its number at the foot, and
// single sheets wait for the operator to change the paper.
void EntryProgram::pageCheck() {
  if (++printerLines_ <= kPageLines) return;
  ++page_;
  printerLines_ = 0;
  Printer& printer = platform_.printer;
  printer.blank();
  printer.print(std::string(32, ' ') + printItem(static_cast<long>(page_)));
  printer.formFeed();
  if (paper_ == "C") return;
  console_.at15("*** CHANGE PAPER THEN PRESS RETURN ***");
  console_.readLine();
}

void EntryProgram::printLine(const std::string& text, int lines) {
  platform_.printer.print(text);
  printerLines_ += lines;
}

}  // namespace zorp
