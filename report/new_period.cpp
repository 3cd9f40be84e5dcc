// N: the ageing file moved on to a new period.

#include "datafiles/ageing_file.h"
#include "datafiles/bill_dates.h"
#include "datafiles/bill_posting.h"
#include "datafiles/bill_slot.h"
#include "frame/ask_again.h"
#include "frame/reply.h"
#include "frame/screens.h"
#include "report/report_program.h"
#include "report/report_screens.h"
#include "report/trimmed_text.h"

namespace zorp {

namespace text = report_text;

namespace {
constexpr int kDateCells = 8;


DateNumbers numbersOf(const PeriodDate& date) { return dateNumbers(periodLabel(date)); }
}  // namespace

// Checks the form of the date but not its order, which is left to newPeriod. An empty reply is
// accepted too, as the way back to the menu, so the caller has to test for it.
std::string ReportProgram::askNewPeriodDate() {
  return askUntilAccepted(
      [&] {
        console_.blank();
        console_.at15(text::kNewPeriodQuestion);
        console_.at15(text::kBackToMenu);
        console_.blank();
        console_.separator(Sep::kZone);
        console_.templateWalkBack(kDateCells);
        std::string reply = console_.readLine();
        console_.clear();
        return reply;
      },
      [](const std::string& reply) { return reply.empty() || isPeriodDate(reply); },
      [&](const std::string&) { refuseDate(); });
}

ReportProgram::Step ReportProgram::newPeriod() {
  // The file object lives only inside this block; header and dates are kept as values for the
  // questions that follow.
  auto [header, dates] = at(kRptNewPeriod, [&] {
    AgeingFile ageing(platform_.files, drive_, name_);
    return std::pair{ageing.readHeader(), ageing.readDates()};
  });
  const PeriodDate& current = dates[static_cast<std::size_t>(header.slot - 1)];
  // The slots form a ring. header.slot counts from 1, so the remainder is the index of the slot
  // after it: slot 1 gives index 1, the second slot, and the last slot gives index 0.
  const PeriodDate& oldest = dates[static_cast<std::size_t>(header.slot % kSlots)];
  console_.blank();
  console_.at15("The Newest Period In Your Ageing File Ends " + trimmedRight(periodLabel(current)));
  std::string reply;
  for (;;) {
    reply = askNewPeriodDate();
    if (reply.empty()) return Step::kFunctionMenu;
    // Compared with all slots, although the message names just the newest one.
    if (laterThanEverySlot(dates, dateNumbers(reply))) break;
    console_.at15("*** THE NEW PERIOD MUST END AFTER " + trimmedRight(periodLabel(current)) + " ***");
  }
  console_.blank();
  // A month of 0 marks a slot without a period, so there is nothing to warn about.
  if (numbersOf(oldest).month > 0) {
    console_.at15("*** THE FIGURES OF THE PERIOD ENDING " + trimmedRight(periodLabel(oldest)) +
                  " WILL BE DROPPED ***");
  }
  console_.at15("Start The New Period Ending " + reply + " " + text::kYesNo);
  std::string key = normalise(menuKey(console_), Normalise::kPlain);
  console_.clear();
  // Nothing has been written up to here, so another key leaves the files as they were.
  if (key != "Y") return Step::kFunctionMenu;
  at(kRptNewPeriodWrite,
     [&] { startNewPeriod(platform_.files, drive_, name_, dateNumbers(reply)); });
  console_.at15("--- NEW PERIOD ENDING " + reply + " STARTED ---");
  pressReturn();
  return Step::kFunctionMenu;
}

}  // namespace zorp
