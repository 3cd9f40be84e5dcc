/*
 * Works out one client's bill in whole cents. workOutBill first sums the entries into category
 * subtotals, then takes the derived amounts from the finished subtotals and the finance charge
 * from the previous balance. The balance methods add up these stored figures when called, so they
 * mean something only once the bill is filled.
 */
#include "report/client_bill.h"

#include <cmath>

#include "frame/numbers.h"

namespace zorp {

Cents toCents(double amount) {
  // An infinite or undefined amount counts as 0, since llround has no defined result for it.
  if (!std::isfinite(amount)) return 0;
  return std::llround(roundTo(amount, 2) * 100.0);
}

double dollarsOf(Cents cents) { return static_cast<double>(cents) / 100.0; }

namespace {
const CodeEntry* entryOf(const CodeTable& codes, int code) {
  if (code < bill::kLowestCode || code > bill::kHighestCode) return nullptr;
  return &codes[static_cast<std::size_t>(code - 1)];
}

Cents derivedFrom(const Category& category, Cents amount) {
  return toCents(multiplierValue(category) * dollarsOf(amount));
}
}  // namespace

int categoryOf(const CodeTable& codes, int code) {
  const CodeEntry* entry = entryOf(codes, code);
  if (entry == nullptr || entry->available() || !validSubtotal(entry->subtotal)) return 0;
  return entry->subtotal[0] - '0';
}

bool printsDollars(const CodeTable& codes, int code) {
  const CodeEntry* entry = entryOf(codes, code);
  return entry != nullptr && categoryOf(codes, code) != 0 && entry->subtotal.back() != 'B';
}

double multiplierValue(const Category& category) {
  return textToNumber(multiplierText(category.multiplier));
}

Cents ClientBill::newBalance() const { return previousBalance + charges() + credits(); }

Cents ClientBill::charges() const {
  Cents sum = financeCharge;
  for (int n = kLastCreditCategory + 1; n <= kOwnCategoryCount; ++n) sum += subtotal[n] + derived[n];
  return sum;
}

Cents ClientBill::credits() const {
  Cents sum = 0;
  for (int n = 1; n <= kLastCreditCategory; ++n) sum += subtotal[n] + derived[n];
  return sum;
}

ClientBill workOutBill(const std::string& billingName, std::vector<BillItem> items,
                       const CodeTable& codes, const Categories& categories,
                       Cents previousBalance) {
  ClientBill bill;
  bill.billingName = billingName;
  bill.previousBalance = previousBalance;
  for (const BillItem& item : items) {
    int n = categoryOf(codes, item.entry.code());
    // An entry without a category stays in items and is printed, but adds nothing to the balance.
    if (n == 0) continue;
    bill.used[n] = true;
    bill.subtotal[n] += toCents(item.entry.dollars());
  }
  for (int n = 1; n <= kOwnCategoryCount; ++n) {
    const Category& category = categories[static_cast<std::size_t>(n - 1)];
    // Taken once from the whole subtotal: 6% of three entries of .10 is .018, so .02; rounded
    // entry by entry it would be .03.
    if (bill.used[n] && category.derives()) bill.derived[n] = derivedFrom(category, bill.subtotal[n]);
  }
  const Category& forward = categories[kNewBalanceForward - 1];
  // A zero or credit balance bears no charge. At .015, a previous balance of 200.00 gives 3.00.
  if (forward.derives() && previousBalance > 0) {
    bill.financeCharged = true;
    bill.financeCharge = derivedFrom(forward, previousBalance);
  }
  bill.items = std::move(items);
  return bill;
}

}  // namespace zorp
