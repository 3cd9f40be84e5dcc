// T: a bill file's charges and credits posted to the ageing file.

#include "datafiles/ageing_file.h"
#include "datafiles/bill_posting.h"
#include "datafiles/bill_slot.h"
#include "frame/reply.h"
#include "frame/screens.h"
#include "report/report_program.h"
#include "report/report_screens.h"
#include "report/trimmed_text.h"

namespace zorp {

namespace text = report_text;

// Works out the postings in memory, checks the period, asks, and writes last; a refusal at any of
// these points leaves the ageing file unchanged.
ReportProgram::Step ReportProgram::post() {
  std::optional<ChosenBill> chosen = chooseBill();
  if (!chosen) return Step::kFunctionMenu;
  BillClients clients = at(kRptReadBills, [&] { return readBillClients(chosen->designation); });
  std::vector<ClientPosting> postings;
  BillSlot slot = at(kRptPost, [&] {
    AgeingFile ageing(platform_.files, drive_, name_);
    BillSlot found = findBillSlot(ageing, chosen->dates.end);
    for (const BillClients::Client& client : clients.clients) {
      // The start figure is enough here, unlike in printBills: a period later than those on file
      // is refused below, so its postings are never used.
      Cents previous = toCents(billFigures(ageing, found, client.name.ageingRecord).start);
      ClientBill bill =
          workOutBill(client.name.billingName, client.items, codes_, categories_, previous);
      // The client is given by record number, not by name. Credits keep their sign: newBalance
      // adds them, so a payment that lowers the balance goes in as, say, -50.00.
      postings.push_back({client.nameRecord, dollarsOf(bill.charges()), dollarsOf(bill.credits())});
    }
    return found;
  });
  // Both cases end before the question, and the postings worked out above are dropped.
  if (slot.tooOld() || slot.later) {
    // A later bill would replace the figures of the newest period on file.
    console_.at15(slot.tooOld() ? std::string(text::kDataTooOld)
                                : "*** START THE PERIOD ENDING " + trimmed(chosen->dates.end) +
                                      " FIRST (N) ***");
    pressReturn();
    return Step::kFunctionMenu;
  }
  console_.blank();
  console_.at15("Post " + chosen->designation + " To The Period Ending " + trimmedRight(slot.label) +
                " " + text::kYesNo);
  std::string key = normalise(menuKey(console_), Normalise::kPlain);
  console_.clear();
  if (key != "Y") return Step::kFunctionMenu;
  PostingResult result = at(kRptPostWrite, [&] {
    return postBill(platform_.files, drive_, name_, chosen->dates.end, postings);
  });
  // Reports the count and period that postBill returned, not those found before the question.
  console_.at15("*** " + std::to_string(result.posted) + " CLIENTS POSTED TO THE PERIOD ENDING " +
                trimmedRight(result.slot.label) + " ***");
  listUnknownNames(clients.unknownNames);
  pressReturn();
  return Step::kFunctionMenu;
}

}  // namespace zorp
