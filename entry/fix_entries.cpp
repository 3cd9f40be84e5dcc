// ZORPIN: the fix procedure. One saved entry at a time is shown by its entry
// number; its name, date, amount and code, dollars and narrative can be
// changed, it can be erased or restored, and it is written back in its own
// record. The number of entries never changes.
#include "entry/entry_program.h"

#include <cmath>

#include "datafiles/bill_dates.h"
#include "frame/format.h"
#include "frame/key_fields.h"
#include "frame/numbers.h"
#include "frame/reply.h"
#include "frame/screens.h"

namespace zorp {
namespace {
// Bounds a typed entry number as well as the SPACE key, so paging forward stops here even when
// more entries are saved.
constexpr int kHighestNumber = 32000;
constexpr int kNameCells = 12;
// Matches the template cells above; fixName refuses a longer reply before it looks up the client.
constexpr std::size_t kLongestName = 12;
constexpr const char* kMenu[] = {
    "   B  To Change Billing Name", "   D  To Change Date",      "   A  To Change Amount & Code",
    "   $  To  Change The Dollars", "   N  To Change Narrative", "   E  To Erase/Restore Entry",
    "   SPACE To See Next Entry",   "   P To See Previous Entry", "   RETURN  When Done",
};

// A code ending in "/" is a credit. lineQuantity stores its amount negated, and the display uses
// this test to turn the sign back.
bool isCredit(const std::string& code) { return !code.empty() && code.back() == '/'; }
}  // namespace

// The number may come along in the command: it is taken from the fifth character on, so "FIX 12"
// gives "12". A reply of four characters or fewer carries no number and goes straight to the
// prompt.
void EntryProgram::fix(const std::string& reply) {
  std::string typed = reply.size() >= 5 ? reply.substr(4) : "";
  bool asked = reply.size() < 5;
  for (;;) {
    if (asked) {
      console_.blank();
      typed = console_.readLine("   Number Of Entry You Want To Change?  RETURN When Done   ");
      if (typed.empty()) {
        console_.clear();
        return;
      }
    }
    // The number from the command serves for the first round alone. Without this line the loop
    // would take up the same text again instead of asking.
    asked = true;
    std::optional<int> n = checkedEntryNumber(typed);
    FixedEntry fixed;
    // A refused number leaves n empty and skips this loop, which brings the prompt back. Stepping
    // with SPACE or P does not pass through checkedEntryNumber, so readFixedEntry tests the new
    // number and ends the walk when nothing is found there.
    while (n && readFixedEntry(*n, fixed)) {
      FixNext next = fixEntry(fixed);
      if (next == FixNext::kPrompt) break;
      n = *n + (next == FixNext::kNext ? 1 : -1);
    }
  }
}

// 2 up to the last saved entry, checked before it is rounded.
std::optional<int> EntryProgram::checkedEntryNumber(const std::string& typed) {
  // Both limits are whole numbers, so rounding after the test cannot leave the range. With 12 as
  // the last entry, 11.6 becomes 12, but 12.4 and 1.6 are refused. An infinite value fails the
  // upper limit and does not reach lround.
  double value = typedNumber(typed);
  int last = bill_->nextEntryNumber() - 1;
  if (value >= bill::kFirstEntry && value <= last && value <= kHighestNumber) {
    return static_cast<int>(std::lround(value));
  }
  console_.blank();
  console_.at15("*** UNACCEPTABLE ***");
  return std::nullopt;
}

bool EntryProgram::readFixedEntry(int n, FixedEntry& fixed) {
  BillEntry entry = at(kEntryFix, [&] { return bill_->readEntry(n); });
  // Covers a step past the last saved entry as well as a record that holds no code.
  if (n >= bill_->nextEntryNumber() || !entry.hasCode()) {
    console_.blank();
    console_.clear();
    console_.print("*** ENTRY " + printItem(static_cast<long>(n)) + " NOT FOUND ***");
    return false;
  }
  // Starts from an empty FixedEntry, so that no text or change mark of the entry shown before
  // carries over.
  fixed = FixedEntry{};
  fixed.n = n;
  fixed.entry = entry;
  fixed.shownDate = displayDate(entry.date());
  std::optional<Client> client = findQuietly(entry.name());
  // fixAmount prices with this version. A name that is no longer found falls back to version '0'.
  fixed.version = client ? client->fields.rateVersion : '0';
  int reference = entry.narrative();
  // A reference below the first record means no narrative (0) or an erased one (negative). Both
  // show as 12 blanks, and the record is not read.
  fixed.text = reference >= bill::kFirstEntry
                   ? at(kEntryFix, [&] { return bill_->readNarrative(reference); })
                   : std::string(12, ' ');
  console_.clear();
  return true;
}

// Stays on one entry until fixKey reports that it is left. RETURN and SPACE skip normalise()
// because fixKey compares them as they were typed.
EntryProgram::FixNext EntryProgram::fixEntry(FixedEntry& fixed) {
  drawFixedEntry(fixed);
  for (;;) {
    std::string key = console_.readKey();
    if (key != "\r" && key != " ") key = normalise(key, Normalise::kCollapseBlanks);
    FixNext next = FixNext::kPrompt;
    if (fixKey(fixed, key, next)) return next;
  }
}

// One key of the display; true when the entry is left (towards `next`).
bool EntryProgram::fixKey(FixedEntry& fixed, const std::string& key, FixNext& next) {
  // The changes live in fixed.entry until this runs. SPACE, P and RETURN call it, whether or not
  // something was changed; the change keys do not.
  auto writeBack = [&] { at(kEntryFix, [&] { bill_->writeEntry(fixed.n, fixed.entry); }); };
  if (key == " ") {
    // At either end of the range the entry stays on display and is not written yet.
    if (fixed.n >= kHighestNumber) {
      console_.clear();
      console_.at15("*** TOP END REACHED ***");
    } else {
      writeBack();  // written first: a printer fault never loses the change
      printChanged(fixed);
      next = FixNext::kNext;
      return true;
    }
  } else if (key == "P") {
    if (fixed.n <= bill::kFirstEntry) {
      console_.clear();
      console_.at15("*** BOTTOM END REACHED ***");
    } else {
      writeBack();
      printChanged(fixed);
      console_.blank();
      next = FixNext::kPrevious;
      return true;
    }
  } else if (key == "\r") {
    writeBack();
    printChanged(fixed);
    next = FixNext::kPrompt;
    return true;
  } else if (key == "B") {
    fixName(fixed);
  } else if (key == "D") {
    fixDate(fixed);
  } else if (key == "A") {
    fixAmount(fixed);
  } else if (key == "$") {
    fixDollars(fixed);
  } else if (key == "N") {
    fixNarrative(fixed);
  } else if (key == "E") {
    eraseOrRestore(fixed);
  } else {
    return false;  // ignored: the next key is read
  }
  // Reached after a change or an end-of-range message, so the display shows the new values before
  // the next key.
  drawFixedEntry(fixed);
  return false;
}

// Does not clear the screen itself: a message printed just before, such as a refused name, stays
// above the entry.
void EntryProgram::drawFixedEntry(const FixedEntry& fixed) {
  Console::RefreshHold hold(console_);
  const BillEntry& entry = fixed.entry;
  std::string code = codeOf(entry.code());
  // Shows the amount the way it was typed: a credit stored as -50 appears as 50 followed by its
  // "/" code.
  double shown = isCredit(code) ? -entry.quantity() : entry.quantity();
  console_.at15("Entry #: " + printItem(static_cast<long>(fixed.n)));
  console_.print("  Name: " + entry.name() + " | " + " Date: " + fixed.shownDate +
                 " |  Amount & Code: " + printItem(shown, Precision::kDouble) + " " + code);
  console_.printUsing("  Dollars Charged: $$#####,.##", entry.dollars());
  console_.printUsing("  Narr.: \\" + std::string(64, ' ') + "\\", fixed.text);
  console_.blank();
  if (entry.erased()) {
    console_.at15("*** THIS ENTRY HAS BEEN 'ERASED' ***");
    console_.blank();
  }
  for (const char* line : kMenu) console_.print(line);
  console_.blank();
  console_.separator(Sep::kZone);
  console_.print(" ", Sep::kNone);
}

// Takes an existing client and stores that client's billing name, not the typed text. The rate
// version changes with it, but the dollars stay as they are until the amount is entered again. An
// empty reply leaves the name alone.
void EntryProgram::fixName(FixedEntry& fixed) {
  console_.separator(Sep::kZone);
  console_.print("New Name? ", Sep::kNone);
  std::string reply = readOnTemplate(console_, kNameCells);
  console_.clear();
  if (reply.empty()) return;
  if (reply.size() > kLongestName) {
    console_.at15(kTooLongMessage);
    return;
  }
  std::optional<Client> client = findQuietly(normalise(reply, Normalise::kCollapseBlanks));
  if (!client) {
    console_.blank();
    console_.print("  Sorry, That's A New Name & You Can't Add a New Name Here");
    return;
  }
  fixed.entry.setName(client->fields.billingName);
  fixed.version = client->fields.rateVersion;
  fixed.changed = true;
}

// "E" blanks the date; any other reply is converted by storedDate. Both ways also move lastDate_,
// which belongs to the program and so outlives this entry.
void EntryProgram::fixDate(FixedEntry& fixed) {
  std::optional<std::string> reply = readEntryDate();
  if (!reply) return;
  if (*reply == "E" || *reply == "e") {
    fixed.shownDate = "BLANK";
    fixed.entry.setDate(bill::kNoDate);
    lastDate_ = bill::kNoDate;
  } else {
    std::string stored = storedDate(*reply);
    fixed.shownDate = *reply;
    // The record gets the checked field, in which a "00" month becomes the no-date value, while
    // shownDate keeps the reply as typed.
    fixed.entry.setDate(entryDateField(stored));
    lastDate_ = stored;
    lastShownDate_ = *reply;
  }
  fixed.changed = true;
}

// Asks again until a line is accepted or the reply is empty. For "2.5 ABC" the code is "ABC" and
// the quantity 2.5, and the dollars are priced from both with the client's rate version.
void EntryProgram::fixAmount(FixedEntry& fixed) {
  for (;;) {
    console_.blank();
    console_.separator(Sep::kZone);
    console_.print(" ", Sep::kNone);
    std::string reply = console_.readLine("New Amount & Code?  ");
    console_.clear();
    if (reply.empty()) return;
    std::string line = normalise(reply, Normalise::kCollapseBlanks);
    int code = findCode(table_, lineCode(line));
    if (code == 0) {
      console_.at15("--- CODE NOT FOUND ---");
      continue;
    }
    double quantity = lineQuantity(line);
    // A quantity that does not fit is not priced; it is passed on as the dollars, and the test
    // below refuses it.
    double dollars = fitsRealField(quantity) ? priced(quantity, code, fixed.version) : quantity;
    if (!fitsRealField(quantity) || !fitsRealField(dollars)) {
      console_.at15("--- AMOUNT TOO LARGE ---");
      continue;
    }
    // Set after both checks, so a refused line leaves quantity, code and dollars as they were.
    fixed.entry.setQuantity(quantity);
    fixed.entry.setCode(code);
    fixed.entry.setDollars(dollars);
    fixed.changed = true;
    return;
  }
}

// Overrides the dollars alone; quantity and code stay. A later change of amount prices the entry
// again and replaces this figure.
void EntryProgram::fixDollars(FixedEntry& fixed) {
  std::string reply = console_.readLine("   New Dollar Amount?   NO $'s OR COMMA'S  !!   ");
  console_.clear();
  if (reply.empty()) return;
  double dollars = typedNumber(reply);
  if (!fitsRealField(dollars)) {
    console_.at15("--- AMOUNT TOO LARGE ---");
    return;
  }
  fixed.entry.setDollars(dollars);
  fixed.changed = true;
}

// The narrative record is the entry's own (an erased one is reused) or the
// next one of the narrative file, which then moves on: the counter never goes
// back, so two entries never share a narrative record.
void EntryProgram::fixNarrative(FixedEntry& fixed) {
  std::string reply;
  fixed.changed = true;
  if (!readNarrative(reply)) return;
  // The sign carries the state: a positive reference is in use, 0 is none, and a negative one is
  // erased with its text still on file.
  int reference = fixed.entry.narrative();
  // "E" switches between the two states: 7 becomes -7 with a blank text, and a second "E" makes it
  // 7 again and reads the text back. A reference outside the used records is set to 0.
  if (reply == "E" || reply == "e") {
    if (reference >= bill::kFirstEntry && reference < bill_->nextNarrativeRecord()) {
      fixed.entry.setNarrative(-reference);
      fixed.text = std::string(12, ' ');
    } else if (reference < 0) {
      fixed.entry.setNarrative(-reference);
      fixed.text = at(kEntryFix, [&] { return bill_->readNarrative(-reference); });
    } else {
      fixed.entry.setNarrative(0);
    }
    return;
  }
  // New text over an erased reference of -7 goes into record 7 and makes the reference positive
  // again. The text is written to the narrative file at once, the reference when fixKey writes the
  // entry back.
  int own = reference < 0 ? -reference : reference;
  if (own >= bill::kFirstEntry) {
    at(kEntryFix, [&] { bill_->writeNarrative(own, reply); });
  } else {
    own = at(kEntryFix, [&] { return bill_->appendNarrative(reply); });
  }
  fixed.entry.setNarrative(own);
  fixed.text = reply;
}

void EntryProgram::eraseOrRestore(FixedEntry& fixed) {
  console_.blank();
  console_.separator(Sep::kZone);
  console_.print("Are You Sure You Want To Erase/Restore # " + printItem(static_cast<long>(fixed.n)) +
                     " Y/N ? ",
                 Sep::kNone);
  std::string key = console_.readKey();
  console_.clear();
  if (key == "\r") return;
  if (normalise(key, Normalise::kCollapseBlanks) != "Y") {
    console_.at15("-- NOT DONE --");
    return;
  }
  // The sign of the entry number is the erased mark, so the same step erases and restores. The
  // record keeps its place and its other fields, and fixKey saves the new sign when the entry is
  // left.
  fixed.entry.setNumber(-fixed.entry.number());
  console_.blank();
  if (!printed_) return;
  at(kEntryPrintEntry, [&] {
    Printer& printer = platform_.printer;
    if (!fixed.entry.erased()) {
      printer.at15("*** ENTRY  " + printItem(static_cast<long>(fixed.n)) + " RESTORED ***");
    } else {
      printer.at15("*** ENTRY " + printItem(static_cast<long>(fixed.n)) + " ERASED ***");
      printer.blank();
      printerLines_ += 1;
    }
    pageCheck();
  });
}

// Runs as the entry is left, so several changes in one visit give one printed block with the final
// values. Prints nothing without a printed copy or without a change.
void EntryProgram::printChanged(FixedEntry& fixed) {
  if (!printed_ || !fixed.changed) return;
  fixed.changed = false;
  const BillEntry& entry = fixed.entry;
  at(kEntryPrintEntry, [&] {
    Printer& printer = platform_.printer;
    std::string stars = std::string(10, ' ') + std::string(40, '*');
    printer.blank();
    printer.print(stars);
    printer.at15("Below Is Changed Entry " + printItem(static_cast<long>(fixed.n)));
    printer.blank();
    printer.print("   Name: " + entry.name() + " |  Date: " + fixed.shownDate);
    printer.print(" | Amount & Code: " + printItem(entry.quantity(), Precision::kDouble) + " " +
                  codeOf(entry.code()));
    printer.printUsing("  Dollars Charged: $$#####,.##", entry.dollars());
    printer.printUsing("  Narr.: \\" + std::string(31, ' ') + "\\", fixed.text);
    if (entry.erased()) printer.at15("*** THIS ENTRY HAS BEEN DELETED ***");
    printer.print(stars);
    printerLines_ += 7;
    pageCheck();
  });
}

}  // namespace zorp
