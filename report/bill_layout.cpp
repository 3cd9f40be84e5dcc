/*
 * Turns a worked-out bill into a list of text lines, then feeds such a list to the printer page by
 * page. billLines builds the list in print order: the top, the previous balance, the entries, the
 * totals; nothing up to there touches the printer. BillPages::print then decides where pages
 * break, guided by the keepWithNext flag that addEntry sets. The page count carries on from bill
 * to bill, so one BillPages object has to serve a whole run for the paper change to fall between
 * bills too.
 */
#include "report/bill_layout.h"

#include "report/trimmed_text.h"

#include "frame/format.h"
#include "frame/numbers.h"
#include "datafiles/bill_dates.h"

namespace zorp {
namespace {

constexpr const char* kMoney = "$$#####,.##";
constexpr int kDateColumn = 50;
constexpr int kAddressColumn = 15;
constexpr int kTextColumn = 25;  // descriptions, narratives and total lines
constexpr int kAmountColumn = 66;
constexpr std::size_t kCodeWidth = 12;
constexpr std::size_t kDescriptionWidth = 30;
constexpr const char* kBlank = " ";


// A printed line: without trailing blanks; an empty one holds one blank.
std::string printedLine(const std::string& text) {
  std::string line = trimmedRight(text);
  return line.empty() ? kBlank : line;
}

// Cuts as well as pads: a 35-character description loses its last 5 characters at width 30, which
// keeps the columns to its right in place.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Columns count from 1, so column 50 means 49 blanks first. A column below 1 would become a huge
// unsigned length.
std::string atColumn(int column, const std::string& text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

std::string money(Cents cents) { return formatNumber(kMoney, dollarsOf(cents)); }

// A text at column 25 and an amount at column 66.
std::string amountLine(const std::string& text, Cents cents) {
  // The text has columns 25 to 65, that is 41 characters; what is longer is cut so that the amount
  // starts at column 66.
  return padded(atColumn(kTextColumn, trimmed(text)), kAmountColumn - 1) + money(cents);
}

std::string centred(const std::string& text) {
  std::string t = trimmed(text);
  // This test also keeps the unsigned subtraction below from wrapping. A longer text is returned
  // uncut; one of 21 characters gets (80 - 21) / 2 = 29 blanks.
  if (t.size() >= kBillWidth) return t;
  return std::string((kBillWidth - t.size()) / 2, ' ') + t;
}

// The date column: month-day-year, blank for an entry without a date.
std::string dateColumn(const BillEntry& entry) {
  std::string date = entry.date();
  if (date == bill::kNoDate) return std::string(8, ' ');
  return padded(displayDate(date), 8);
}

// The quantity as typed: a credit code's quantity is stored negated.
std::string quantityText(const BillEntry& entry, const CodeEntry* code) {
  double quantity = entry.quantity();
  if (code != nullptr && !code->code.empty() && code->code.back() == '/') quantity = -quantity;
  return trimmed(numberText(quantity, Precision::kDouble));
}

void addEntry(std::vector<BillLine>& lines, const BillItem& item, const CodeTable& codes) {
  const BillEntry& entry = item.entry;
  bool known = entry.code() >= bill::kLowestCode && entry.code() <= bill::kHighestCode;
  // Codes count from 1 and the table from 0. A number out of range gives null, and the line then
  // prints its quantity without code or description.
  const CodeEntry* code = known ? &codes[static_cast<std::size_t>(entry.code() - 1)] : nullptr;
  bool hasNarrative = !trimmed(item.narrative).empty();
  // The date fills 8 characters, so the narrative is placed at column 25 - 8 = 17 of the rest: 8 +
  // 16 blanks, and it starts at column 25 like other narratives.
  if (hasNarrative && entry.quantity() == 0 && entry.dollars() == 0) {
    // A follow-on line of a narrative: the narrative alone.
    lines.push_back({printedLine(dateColumn(entry) + atColumn(kTextColumn - 8, item.narrative))});
    return;
  }
  std::string what = quantityText(entry, code);
  std::string description;
  if (code != nullptr) {
    what += " " + code->code;
    description = code->description;
  }
  // 8 for the date, 2 blanks, 12 for quantity and code, 2 blanks: 24 characters, so the
  // description starts at column 25, above its narrative.
  std::string text = dateColumn(entry) + "  " + padded(what, kCodeWidth) + "  " +
                     padded(description, kDescriptionWidth);
  if (printsDollars(codes, entry.code())) {
    text = padded(text, kAmountColumn - 1) + money(toCents(entry.dollars()));
  }
  lines.push_back({printedLine(text), hasNarrative});
  if (hasNarrative) lines.push_back({printedLine(atColumn(kTextColumn, item.narrative))});
}

void addTop(std::vector<BillLine>& lines, const BillHeading& heading, const std::string& billDate,
            const BillAddress& address) {
  std::size_t last = heading.size();
  while (last > 0 && trimmed(heading[last - 1]).empty()) --last;
  for (std::size_t i = 0; i < last; ++i) lines.push_back({printedLine(centred(heading[i]))});
  lines.push_back({kBlank});
  lines.push_back({atColumn(kDateColumn, "DATE: " + billDate)});
  lines.push_back({kBlank});
  for (const std::string& line : address.lines) {
    if (line.empty() || line[0] == '@' || trimmed(line).empty()) continue;
    lines.push_back({printedLine(atColumn(kAddressColumn, line))});
  }
  if (!trimmed(address.reLine).empty()) {
    lines.push_back({printedLine(atColumn(kAddressColumn, "RE: " + trimmed(address.reLine)))});
  }
  lines.push_back({kBlank});
}

void addTotals(std::vector<BillLine>& lines, const ClientBill& bill, const Categories& categories) {
  lines.push_back({kBlank});
  for (int n = 1; n <= kOwnCategoryCount; ++n) {
    // The test is on entries, not on the amount: a category whose entries cancel out still prints
    // its zero subtotal.
    if (!bill.used[n]) continue;
    const Category& category = categories[static_cast<std::size_t>(n - 1)];
    lines.push_back({amountLine(category.description, bill.subtotal[n])});
    if (category.derives()) lines.push_back({amountLine(category.result, bill.derived[n])});
  }
  if (bill.financeCharged) {
    lines.push_back({amountLine(categories[kNewBalanceForward - 1].result, bill.financeCharge)});
  }
  lines.push_back({kBlank});
  lines.push_back({amountLine("NEW BALANCE", bill.newBalance())});
}

}  // namespace

std::vector<BillLine> billLines(const ClientBill& bill, const BillHeading& heading,
                                const std::string& billDate, const BillAddress& address,
                                const CodeTable& codes, const Categories& categories) {
  std::vector<BillLine> lines;
  addTop(lines, heading, billDate, address);
  lines.push_back({amountLine("PREVIOUS BALANCE", bill.previousBalance)});
  lines.push_back({kBlank});
  for (const BillItem& item : bill.items) addEntry(lines, item, codes);
  addTotals(lines, bill, categories);
  return lines;
}

std::string continuedLine(const ClientBill& bill, const BillAddress& address) {
  std::string name = trimmed(address.lines[0]);
  // Falls back on the billing name when the first address line is blank or left out of the print,
  // as when no address record was read.
  if (name.empty() || name[0] == '@') name = trimmed(bill.billingName);
  return atColumn(kAddressColumn, name + "  CONTINUED");
}

void BillPages::print(const std::vector<BillLine>& lines, const std::string& continued) {
  startPage();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::size_t together = 1;
    while (i + together - 1 < lines.size() && lines[i + together - 1].keepWithNext) ++together;
    // 65 lines of text fit, the 66th being the form feed. With 64 printed, a single line still
    // fits (65), but an entry with its narrative (66) moves to the next page as a whole.
    if (onPage_ + static_cast<int>(together) > kPageLines - 1) {
      endPage();
      startPage();
      line(continued);
      line(kBlank);
    }
    line(lines[i].text);
  }
  endPage();
}

void BillPages::startPage() {
  if (pages_ > 0 && newPage_) newPage_();
  ++pages_;
  onPage_ = 0;
}

void BillPages::line(const std::string& text) {
  printer_.print(text);
  ++onPage_;
}

void BillPages::endPage() { printer_.formFeed(); }

}  // namespace zorp
