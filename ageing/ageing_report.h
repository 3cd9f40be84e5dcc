#pragma once
// The arithmetic and the print file lines of the ageing trial balance. Money
// is worked in whole cents once the amounts are cleaned, so that the columns
// of a client add up to its total due exactly.

#include <array>
#include <optional>
#include <string>

#include "datafiles/ageing_file.h"
#include "frame/print.h"

namespace zorp {

using Cents = long long;

// An amount as the report takes it: not finite, below -10000000 or above
// 10000000 gives 0; strictly between -0.01 and 0.01 gives 0; otherwise it is
// rounded to the cent, halves away from zero, on its decimal digits.
Cents cleanAmount(double amount);

// One listed client: the total due, columns 1 (newest period) to 4, and prior.
struct ClientAgeing {
  Cents totalDue = 0;
  std::array<Cents, kSlots> columns{};
  Cents prior = 0;
};

// Ages one balance record seen from the current slot: the charges of the
// older periods re-derived from the carry-forward, all credits applied to the
// oldest amounts first. Empty when the total due is not above 0.
std::optional<ClientAgeing> ageClient(const BalanceRecord& balance, int currentSlot);

// The eight-character heading label of a period ending date ("12-31-86", "05-..."),
// "--" for each part that is 0.
std::string columnLabel(const PeriodDate& date);

// Print file lines gathered in memory, so that the whole report goes to the
// file in one write instead of one per line.
class LineBuffer : public ItemOutput {
 public:
  const std::string& text() const { return text_; }
  int column() const override { return column_; }

 protected:
  void emit(std::string_view chars) override;

 private:
  std::string text_;
  int column_ = 1;
};

// Writes the trial balance into a print file: headings, client lines, page
// feet every 50 lines and the end of report with the totals.
class TrialBalanceWriter {
 public:
  TrialBalanceWriter(ItemOutput& out, const std::array<std::string, kSlots>& labels);
  // The first page heading.
  void begin();
  // One client's line, after a page foot and a new heading when the page is full.
  void addClient(const std::string& billingName, const ClientAgeing& client);
  // The end of the report with the totals (the last page has no foot).
  void finish();

 private:
  void heading();
  void pageFoot();
  void amountLine(const ClientAgeing& amounts);

  ItemOutput& out_;
  std::array<std::string, kSlots> labels_;
  int lineCount_ = 0;
  long page_ = 0;
  ClientAgeing totals_;
};

}  // namespace zorp
