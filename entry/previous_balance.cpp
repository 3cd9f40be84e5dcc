// ZORPIN: a client's previous balance in the bill's period slot of the
// ageing file, looked at and changed on the previous balance screen.
#include "entry/entry_program.h"

#include "frame/format.h"
#include "frame/numbers.h"
#include "frame/screens.h"

namespace zorp {

// Loads the figures, lets them be changed in memory, and stores them once when the screen is left.
void EntryProgram::previousBalance(Client& client) {
  SlotFigures figures;
  // A client without a balance record gets one here, and nothing is read: the figures stay as
  // constructed.
  if (client.fields.ageingRecord < kFirstBalanceRecord) {
    ensureBalanceRecord(client);
  } else if (slot_.tooOld()) {
    console_.newline();  // off the entry screen's key prompt
    console_.at15("*** DATA TOO OLD! PREVIOUS BALANCE NO LONGER ON FILE ***");
  } else {
    figures = at(kEntryBalance, [&] { return billFigures(*ageing_, slot_, client.fields.ageingRecord); });
  }
  // Tested again because the branch that makes a new record does not look at the age of the bill.
  if (slot_.tooOld()) {
    console_.blank();
    return;
  }
  // An empty reply, an unknown key or a number that does not fit changes nothing and draws the
  // screen again.
  for (;;) {
    drawBalanceScreen(client, figures);
    std::string pressed = console_.readKey();
    if (pressed == "\r" || pressed == " ") break;
    if (pressed != "1" && pressed != "2" && pressed != "3") continue;
    console_.newline();
    console_.separator(Sep::kZone);
    console_.print("New Amount For No. " + pressed + "   $", Sep::kNone);
    std::string reply = console_.readLine();
    if (reply.empty()) continue;
    double value = typedNumber(reply);
    if (!fitsRealField(value)) continue;
    if (pressed == "1") figures.start = value;
    // Credits are kept negative whichever way they are typed: 50 and -50 both give -50.
    if (pressed == "2") figures.credits = value > 0 ? -value : value;
    if (pressed == "3") figures.charges = value;
  }
  // Runs even when no figure was changed.
  storeFigures(client, figures);
  console_.clear();
  console_.separator(Sep::kZone);
  console_.print("Previous Balance For " + client.fields.billingName, Sep::kNone);
  console_.printUsing(" $$#####,.##", figures.totalDue());
  if (printed_) {
    at(kEntryPrintEntry, [&] {
      platform_.printer.separator(Sep::kZone);
      platform_.printer.print("NEW PREVIOUS BALANCE FOR " + client.fields.billingName, Sep::kNone);
      platform_.printer.printUsing(" $$#####,.##", figures.totalDue());
    });
    printerLines_ += 1;
  }
}

// Draws the figures in memory, not those on file, so the total due follows a change before it is
// stored.
void EntryProgram::drawBalanceScreen(const Client& client, const SlotFigures& figures) {
  const std::string& label = slot_.label;
  console_.clear();
  console_.blankLines(2);
  console_.at15("Client: " + client.fields.billingName + "For Period Ending " + label);
  console_.print("");
  console_.at15("1)    Balance Owed Prior To " + label + formatNumber(" Bill:   ######,.##", figures.start));
  console_.at15("2)  - Total Credits Shown On " + label + formatNumber(" Bill:  ######,.##", figures.credits));
  console_.at15("3)  + Total Charges Shown On " + label + formatNumber(" Bill:  ######,.##", figures.charges));
  console_.at15("    = Total Due At The End Of " + label + formatNumber(":      ######,.##", figures.totalDue()));
  console_.blank();
  console_.at15("   Type 1, 2 or 3 To Change");
  console_.at15("   Press SPACE Or RETURN When Done");
  console_.blank();
  console_.separator(Sep::kZone);
  console_.print(" ", Sep::kNone);
}

// The figures into the bill's slot with the carry-forward; a bill too old for
// the file has no slot to take them.
void EntryProgram::storeFigures(Client& client, const SlotFigures& figures) {
  // Must come before the write, which needs a valid record number in client.fields.
  ensureBalanceRecord(client);
  if (slot_.tooOld()) {
    console_.at15("*** CAN'T ADD PREVIOUS BALANCE -- DATA TOO OLD ***");
    return;
  }
  at(kEntryBalance, [&] { writeBillFigures(*ageing_, slot_, client.fields.ageingRecord, figures); });
}

// Allocates once: the new number goes into client.fields, so a later call with the same client
// finds it and returns it unchanged. The name file and the client's record are passed along to the
// allocation.
int EntryProgram::ensureBalanceRecord(Client& client) {
  if (client.fields.ageingRecord < kFirstBalanceRecord) {
    client.fields.ageingRecord =
        at(kEntryBalance, [&] { return allocateBalanceRecord(*ageing_, *names_, client.record); });
  }
  return client.fields.ageingRecord;
}

}  // namespace zorp
