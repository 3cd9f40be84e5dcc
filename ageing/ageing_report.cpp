/*
 * Turns a client's balance record into aged amounts and lays these out as pages of the trial
 * balance. ageClient cleans the figures to whole cents, derives the older periods' charges and
 * lets applyCredits use up the credits; the caller passes the result to TrialBalanceWriter. The
 * writer needs begin first, then addClient for the clients, then finish, because line count, page
 * number and totals carry over between calls.
 */
#include "ageing/ageing_report.h"

#include <cmath>

#include "frame/numbers.h"

namespace zorp {
namespace {

constexpr double kLargestAmount = 10000000;
constexpr double kSmallestAmount = 0.01;
constexpr double kClearOfHalf = 0.49;  // in cents
constexpr const char* kTotalFormat = "$$#####,.##";
constexpr const char* kColumnFormat = "   $$#####,.##";
constexpr int kLinesPerPage = 50;
constexpr int kHeadingLines = 5;

double dollars(Cents cents) { return static_cast<double>(cents) / 100.0; }

// One part of a column label from a date field's value.
std::string datePart(double value) {
  // lround has no defined result outside the range of long, so a damaged date value becomes 0 and
  // shows as "--".
  long whole = std::isfinite(value) && std::fabs(value) < 1e9 ? std::lround(value) : 0;
  if (whole == 0) return "--";
  std::string text = numberText(whole);
  // The leading sign position of numberText is dropped here: 5 gives "05" and 12 gives "12".
  if (text.size() == 2) return "0" + text.substr(1);
  if (text.size() == 3) return text.substr(1);
  return text;
}

// The twelve cleaned amounts: start, charges and credits per column.
struct Columns {
  std::array<Cents, kSlots> start{}, charges{}, credits{};
};

Columns cleanColumns(const BalanceRecord& balance, int currentSlot) {
  Columns c;
  std::array<int, kSlots> slots = slotsNewestFirst(currentSlot);
  for (int j = 0; j < kSlots; ++j) {
    const SlotFigures& figures = balance.slot(slots[j]);
    c.start[j] = cleanAmount(figures.start);
    c.charges[j] = cleanAmount(figures.charges);
    c.credits[j] = cleanAmount(figures.credits);
  }
  return c;
}

// Applies the credits R to prior first, then to the columns from the oldest.
void applyCredits(Cents credit, ClientAgeing& client) {
  if (client.prior >= credit) {
    client.prior -= credit;
    return;
  }
  credit -= client.prior;
  client.prior = 0;
  // Subtracting a negative amount raises the credit still to place, so it carries over to the next
  // newer column. The loop ends by its return: prior and columns together exceed the credit by the
  // total due, which ageClient has checked to be above 0.
  for (int j = kSlots - 1; j >= 0; --j) {
    if (credit <= client.columns[j]) {
      client.columns[j] -= credit;
      return;
    }
    credit -= client.columns[j];
    client.columns[j] = 0;
  }
}

}  // namespace

Cents cleanAmount(double amount) {
  if (!std::isfinite(amount) || amount < -kLargestAmount || amount > kLargestAmount) return 0;
  if (amount > -kSmallestAmount && amount < kSmallestAmount) return 0;
  // Away from a half cent the nearest cent is the same on the binary value and
  // on its decimal digits; only near a half do the decimal digits decide.
  double cents = amount * 100.0;
  double nearest = std::round(cents);
  if (std::fabs(cents - nearest) < kClearOfHalf) return static_cast<Cents>(nearest);
  // 1.005 times 100 comes out just under 100.5, which would round to 100; the decimal digits give
  // 101.
  return std::llround(roundTo(amount, 2) * 100.0);
}

std::optional<ClientAgeing> ageClient(const BalanceRecord& balance, int currentSlot) {
  Columns c = cleanColumns(balance, currentSlot);
  ClientAgeing client;
  client.totalDue = c.start[0] + c.charges[0] + c.credits[0];
  if (client.totalDue <= 0) return std::nullopt;
  client.columns[0] = c.charges[0];
  // A period's start plus its charges and credits makes the next start, and credits are negative
  // amounts. Starts of 80 and then 100 with credits of -30 therefore mean charges of 100 + 30 - 80
  // = 50.
  for (int j = 1; j < kSlots; ++j) client.columns[j] = c.start[j - 1] - c.credits[j] - c.start[j];
  client.prior = c.start[kSlots - 1];
  Cents credit = 0;
  for (Cents k : c.credits) credit -= k;
  applyCredits(credit, client);
  return client;
}

std::string columnLabel(const PeriodDate& date) {
  return datePart(date.month) + "-" + datePart(date.day) + "-" + datePart(date.year);
}

void LineBuffer::emit(std::string_view chars) {
  text_.append(chars);
  std::size_t end = chars.rfind('\n');
  // Columns count from 1: for "ab", a newline and "cd" the result is 5 - 2 = 3, the position after
  // "cd".
  column_ = end == std::string_view::npos ? column_ + static_cast<int>(chars.size())
                                          : static_cast<int>(chars.size() - end);
}

TrialBalanceWriter::TrialBalanceWriter(ItemOutput& out,
                                       const std::array<std::string, kSlots>& labels)
    : out_(out), labels_(labels) {}

void TrialBalanceWriter::begin() { heading(); }

void TrialBalanceWriter::heading() {
  const std::string gap(6, ' ');
  out_.blank();
  out_.print(std::string(17, ' ') + "Accounts Receivable Ageing Trial Balance");
  out_.blank();
  out_.print(std::string(12, ' ') + "     Total Due    " + labels_[0] + gap + labels_[1] + gap +
             labels_[2] + gap + labels_[3] + "        Prior");
  out_.blank();
  lineCount_ += kHeadingLines;
}

void TrialBalanceWriter::pageFoot() {
  out_.blank();
  out_.print(std::string(42, ' '), Sep::kNone);
  out_.print(page_);
  out_.print("\f");
}

void TrialBalanceWriter::amountLine(const ClientAgeing& amounts) {
  out_.printUsing(kTotalFormat, dollars(amounts.totalDue), Sep::kNone);
  for (Cents column : amounts.columns) out_.printUsing(kColumnFormat, dollars(column), Sep::kNone);
  // Without Sep::kNone this last amount also ends the line.
  out_.printUsing(kColumnFormat, dollars(amounts.prior));
}

void TrialBalanceWriter::addClient(const std::string& billingName, const ClientAgeing& client) {
  // The 5 heading lines count too, so the first page takes 45 clients and the 46th brings the
  // foot.
  if (++lineCount_ > kLinesPerPage) {
    ++page_;
    pageFoot();
    lineCount_ = 0;
    heading();
  }
  out_.print(billingName + " ", Sep::kNone);
  amountLine(client);
  totals_.totalDue += client.totalDue;
  for (int j = 0; j < kSlots; ++j) totals_.columns[j] += client.columns[j];
  totals_.prior += client.prior;
}

void TrialBalanceWriter::finish() {
  out_.blank();
  out_.print("TOTAL:" + std::string(7, ' '), Sep::kNone);
  amountLine(totals_);
  out_.print("\f");
}

}  // namespace zorp
