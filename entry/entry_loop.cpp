// ZORPIN: the billing name prompt and the entry screen with its keys: the
// amount and code line, dates, narratives, continue, erase, help and the end.
#include "entry/entry_program.h"

#include "datafiles/bill_dates.h"
#include "frame/key_fields.h"
#include "frame/reply.h"
#include "frame/screen.h"
#include "frame/screens.h"

namespace zorp {
namespace {
// Both limits count typed characters. The name is measured before its blanks are collapsed, the
// amount line together with its first key.
constexpr std::size_t kLongestName = 12;
constexpr std::size_t kLongestLine = 17;
constexpr int kNameCells = 12;
constexpr int kDateCells = 8;
constexpr const char* kKeyPrompt = "Entry:    _";

// The text from column 29: on this row when the print position is not past
// it, otherwise on the next.
void at29(Console& console, std::string_view text) {
  constexpr int kColumn = 29;
  constexpr std::string_view kBlanks = "                            ";
  static_assert(kBlanks.size() == kColumn - 1);
  // This test also keeps the subtraction below from going negative. From column 1 the row gets 28
  // blanks and the text begins in column 29; at column 29 it gets none.
  if (console.column() > kColumn) console.newline();
  console.print(kBlanks.substr(0, static_cast<std::size_t>(kColumn - console.column())), Sep::kNone);
  console.print(text);
}

void keyPrompt(Console& console) {
  constexpr char kLeft[] = {static_cast<char>(kCursorLeft), 0};
  console.separator(Sep::kZone);
  console.print(kKeyPrompt, Sep::kNone);
  console.print(kLeft, Sep::kNone);
}

// The size test comes before key[0], so an empty or longer key is not taken for a digit.
bool startsAmount(const std::string& key) {
  return key == "-" || key == "." || (key.size() == 1 && key[0] >= '0' && key[0] <= '9');
}
}  // namespace

// The loop returns only for "///"; a Failure thrown below it leaves through the trap of run().
EntryProgram::Step EntryProgram::billingNamePrompt() {
  for (;;) {
    // What was typed for the last client but not saved is dropped here, such as a date without an
    // amount.
    pending_.reset();
    console_.blank();
    console_.at15("BILLING NAME?");
    console_.at15("///  To Exit When Done");
    console_.at15("FIX  To Fix A Mistake In A Previous Entry");
    console_.blank();
    console_.separator(Sep::kZone);
    std::string reply = readOnTemplate(console_, kNameCells);
    console_.clear();
    if (reply.empty()) continue;
    if (reply == "///") return Step::kEnd;
    if (reply.size() > kLongestName) {
      console_.blank();
      console_.at15(kTooLongMessage);
      console_.print("");
      continue;
    }
    std::string name = normalise(reply, Normalise::kCollapseBlanks);
    // The whole reply goes to fix(), so whatever was typed behind FIX reaches it too.
    if (name.compare(0, 3, "FIX") == 0) {
      fix(name);
      console_.clear();
      continue;
    }
    std::optional<Client> client = find(name);
    if (!client) continue;
    entryScreen(*client);
  }
}

void EntryProgram::entryScreen(Client& client) {
  // The name comes from the record found, not from the reply. saveEntry() stamps clientKey_ on
  // each entry, so it must be set before a key is handled.
  clientKey_ = client.fields.billingName;
  pending_.entry.setName(clientKey_);
  drawEntryScreen();
  for (;;) {
    std::string key = console_.readKey();
    if (key == "/") continue;
    if (key == "\r") {
      // Only an entry with pending set is saved; takeAmount() and continueNarrative() set it.
      if (pending_.pending) saveEntry();
      return;
    }
    if (key == "?") {
      help();
    } else if (startsAmount(key)) {
      // On false the key prompt already stands again, and a redraw would push the "Deleted" line
      // away.
      if (!amountAndCode(client, key)) continue;
    } else {
      entryKey(client, normalise(key, Normalise::kCollapseBlanks));
    }
    drawEntryScreen();
  }
}

// A key that matches none of these does nothing, and the caller draws the screen again.
void EntryProgram::entryKey(Client& client, const std::string& key) {
  if (key == "D") return askDate();
  if (key == "S") return sameDate();
  if (key == "N") return askNarrative();
  if (key == "C") return continueNarrative(client);
  if (key == "E") return eraseAmount();
  if (key == "R") return changeReLine(client);
  if (key == "P") return previousBalance(client);
}

void EntryProgram::drawEntryScreen() {
  Console::RefreshHold hold(console_);
  // Each line's label and value are printed one after the other, as one
  // item would be: the screen is the same without a string built per line.
  console_.blankLines(2);
  console_.print("    Entry #:   ", Sep::kNone);
  console_.print(static_cast<long>(bill_->nextEntryNumber()));
  console_.print("    Name:       ", Sep::kNone);
  console_.print(clientKey_);
  console_.print("    Amt & Code: ", Sep::kNone);
  console_.print(pending_.amountText);
  console_.print("    Date:       ", Sep::kNone);
  console_.print(screenDate(pending_.shownDate));
  console_.printUsing("    Dollars:$$#####,.##", pending_.entry.dollars());
  console_.print("    Narrative:  ", Sep::kNone);
  console_.print(pending_.narrative);
  console_.blank();
  console_.blank();
  at29(console_, "    BILLING DATA?");
  at29(console_, "    RETURN  For Another Name");
  at29(console_, "      ?     For Instructions");
  console_.blank();
  // The key prompt comes last so that the cursor is left at it.
  keyPrompt(console_);
}

// The line begun with `first`; false when it was dropped and the key prompt
// stands again without a new screen.
bool EntryProgram::amountAndCode(Client& client, const std::string& first) {
  // readKey() has already taken the first character, so it is printed here and the rest of the
  // line is read behind it.
  console_.print(first, Sep::kNone);
  std::string rest = console_.readLine();
  // RETURN straight after the first key drops only this line; a pending entry stays as it was.
  if (rest.empty()) {
    console_.at15("*** Deleted ***");
    keyPrompt(console_);
    return false;
  }
  console_.clear();
  rest = normalise(rest, Normalise::kCollapseBlanks);
  // A control character below 13, such as a backspace (8), erases the amount. So does a rest that
  // collapsed to nothing, since rest[0] of an empty string is 0. The cast keeps characters above
  // 127 from counting as negative.
  if (static_cast<unsigned char>(rest[0]) < 13) {
    eraseAmount();
    return true;
  }
  std::string line = first + rest;
  // With the first key counted, 16 further characters pass and 17 are refused.
  if (line.size() > kLongestLine) {
    console_.blank();
    console_.at15(kTooLongMessage);
    console_.print("");
    return true;
  }
  // Code numbers start at 1 and 0 means not found, which is why the table is read at code - 1.
  int code = findCode(table_, lineCode(line));
  if (code == 0) {
    console_.at15("--- CODE NOT FOUND ---");
    return true;
  }
  takeAmount(client, line, code);
  return true;
}

// Prices the line from the client's rate version; an amount that does not fit
// its field is refused like an unknown code. The pending entry is saved first.
void EntryProgram::takeAmount(Client& client, const std::string& line, int code) {
  double quantity = lineQuantity(line);
  double dollars = 0;
  try {
    // A quantity that does not fit is not priced; the test after the try refuses it.
    dollars = fitsRealField(quantity) ? priced(quantity, code, client.fields.rateVersion) : quantity;
  } catch (const Failure&) {
    // The trap for a missing client rate file resets the pending entry, so the earlier one must be
    // saved before the failure goes on.
    if (pending_.pending) saveEntry();
    throw;
  }
  if (!fitsRealField(quantity) || !fitsRealField(dollars)) {
    console_.at15("--- AMOUNT TOO LARGE ---");
    return;
  }
  // The save must come before the setters, or the new amount would overwrite the earlier entry.
  // With nothing pending, a date or narrative typed ahead stays and belongs to this amount.
  if (pending_.pending) saveEntry();
  pending_.amountText = line;
  pending_.entry.setQuantity(quantity);
  pending_.entry.setCode(code);
  pending_.entry.setDollars(dollars);
  pending_.pending = true;
}

// Date and narrative stay for the next amount. Quantity and code may stay too, because both places
// that set pending again set them anew.
void EntryProgram::eraseAmount() {
  pending_.amountText.clear();
  pending_.entry.setDollars(0);
  pending_.pending = false;
}

// The date question until a reply passes: none for an empty reply, "E" (or
// "e") for no date, or a date of the period.
std::optional<std::string> EntryProgram::readEntryDate() {
  for (;;) {
    console_.blank();
    console_.print(" DATE?  (ex. 8-15-83) ?");
    console_.separator(Sep::kZone);
    console_.print(" ", Sep::kZone);
    std::string reply = readOnTemplate(console_, kDateCells);
    console_.clear();
    if (reply.empty()) return std::nullopt;
    if (reply == "E" || reply == "e") return reply;
    // The length bounds admit "1-1-83" (6) to "12-15-83" (8); only then is the period checked.
    if (reply.size() >= 6 && reply.size() <= 8 && inPeriod(reply, period_)) return reply;
    console_.at15("*** WRONG DATE ***");
  }
}

void EntryProgram::askDate() {
  std::optional<std::string> reply = readEntryDate();
  if (!reply) return;
  if (*reply == "E" || *reply == "e") {
    pending_.shownDate = "BLANK";
    pending_.entry.setDate(bill::kNoDate);
    // Forgetting the last date as well makes S refuse until another date is given.
    lastDate_ = bill::kNoDate;
    pending_.dated = false;
    return;
  }
  // A first date joins the pending entry. A second one saves that entry and begins the next, so D
  // after an amount that already has a date never changes it.
  if (pending_.pending && pending_.dated) saveEntry();
  lastShownDate_ = *reply;
  applyDate(storedDate(*reply), *reply);
}

void EntryProgram::sameDate() {
  if (lastDate_ == bill::kNoDate || textToNumber(lastDate_) == 0) {
    at29(console_, " *** UNACCEPTABLE ***");
    return;
  }
  if (pending_.pending && pending_.dated) saveEntry();
  applyDate(lastDate_, lastShownDate_);
}

void EntryProgram::applyDate(const std::string& stored, const std::string& shown) {
  pending_.shownDate = shown;
  // From sameDate() the argument is lastDate_ itself, and this assigns the string to itself, which
  // is harmless.
  lastDate_ = stored;
  pending_.entry.setDate(entryDateField(stored));
  pending_.dated = true;
}

void EntryProgram::askNarrative() {
  std::string reply;
  if (!readNarrative(reply)) return;
  if (reply == "E" || reply == "e") {
    // printSaved() leaves out the narrative line when the first 12 characters are blanks.
    pending_.narrative = std::string(64, ' ');
    pending_.narrated = false;
    pending_.entry.setNarrative(0);
    return;
  }
  // The same rule as for dates: a second narrative saves the entry and begins another.
  if (pending_.pending && pending_.narrated) saveEntry();
  pending_.narrative = reply;
  pending_.narrated = true;
  // The record number is asked for after the save, which may have written a narrative itself.
  pending_.entry.setNarrative(bill_->nextNarrativeRecord());
}

// The narrative question; false for an empty reply.
bool EntryProgram::readNarrative(std::string& reply) {
  for (;;) {
    console_.blank();
    console_.print("   NARRATIVE DESCRIPTION?");
    console_.blank();
    console_.print("   ", Sep::kNone);
    reply = readOnTemplate(console_, narrative::kMaxTypedLength);
    console_.clear();
    console_.blankLines(2);
    if (reply.empty()) return false;
    if (reply.size() <= narrative::kMaxTypedLength) return true;
    console_.blank();
    console_.at15(kTooLongMessage);
    console_.print("");
  }
}

void EntryProgram::continueNarrative(Client& client) {
  (void)client;
  if (!pending_.pending) return;
  // Code and date flag are read now because saveEntry() resets the pending entry.
  int code = pending_.entry.code();
  bool hadDate = !pending_.shownDate.empty();
  saveEntry();
  pending_.entry.setCode(code);
  // The date comes from lastDate_. The entry is already saved and no longer pending, so neither
  // this call nor askNarrative() saves again.
  if (hadDate) sameDate();
  askNarrative();
  // The new entry shows a zero amount with the same code, so it adds no dollars. It becomes
  // pending even when the narrative reply was empty.
  pending_.amountText = "0" + table_[code - 1].code;
  pending_.entry.setQuantity(0);
  pending_.entry.setDollars(0);
  pending_.pending = true;
}

void EntryProgram::help() {
  static constexpr const char* kGroups[][3] = {
      {"N For Narrative Line", "N Then E Then RETURN To Erase Narrative",
       "C To Continue A Narrative To Another Line"},
      {"D For A Date", "D Then E Then RETURN To Erase Date", "S For Same Date As Last Time"},
      {"Number Then 3 Letter Code Then RETURN For Billing Entry", "E To Erase A Billing Entry", nullptr},
      {"P To Look At Or Change A Present Balance", nullptr, nullptr},
      {"R To Look At Or Change A Regarding Line", nullptr, nullptr},
      {"RETURN To Continue With Your Entries", nullptr, nullptr},
  };
  console_.clear();
  for (const auto& group : kGroups) {
    console_.blank();
    for (const char* line : group) {
      if (line != nullptr) console_.at15(line);
    }
  }
  // The reply is ignored; the read only holds the help text until RETURN.
  console_.readLine();
  console_.clear();
}

EntryProgram::Step EntryProgram::endOfEntry() {
  writeBillHeader();
  // Cleared once the header is written, so that a printer failure below does not make the trap
  // write it again.
  billForEntry_ = false;
  // The printed copy goes to the printer in full before "DONE": a printer
  // command that failed is reported by the trap instead of passing unseen.
  if (printed_) at(kEntryPrintEntry, [&] { platform_.printer.endJob(); });
  console_.blank();
  console_.at15("*** DONE ***");
  return Step::kOpeningMenu;
}

}  // namespace zorp
