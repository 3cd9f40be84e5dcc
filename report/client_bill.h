#pragma once
// One client's bill of a period, worked out from the live entries of a bill
// file: the category subtotals with their derived amounts, the finance charge
// on the previous balance and the new balance. Money is held in whole cents.

#include <array>
#include <string>
#include <vector>

#include "datafiles/bill_file.h"
#include "datafiles/category_file.h"
#include "datafiles/code_table.h"

namespace zorp {

using Cents = long long;

// An amount to the nearest cent, halves away from zero on its decimal digits.
Cents toCents(double amount);
double dollarsOf(Cents cents);

constexpr int kLastCreditCategory = 5;  // categories 1 to 5 are credits, 6 to 9 debits

// A live entry of the bill file with its narrative line ("" when none).
struct BillItem {
  BillEntry entry;
  std::string narrative;
};

// The category (1 to 9) of a code number, or 0 for a code outside 1 to 65 or
// an entry of the code table without a valid subtotal category (an available one).
int categoryOf(const CodeTable& codes, int code);
// False when the code's category says "B": the entry's dollars are not printed.
bool printsDollars(const CodeTable& codes, int code);

using Categories = std::array<Category, kCategoryCount>;  // category n at [n - 1]

struct ClientBill {
  std::string billingName;
  std::vector<BillItem> items;
  Cents previousBalance = 0;
  std::array<bool, kCategoryCount + 1> used{};       // [1..9]: the category has entries
  std::array<Cents, kCategoryCount + 1> subtotal{};  // [1..9]
  std::array<Cents, kCategoryCount + 1> derived{};   // [1..9]: multiplier times subtotal
  bool financeCharged = false;
  Cents financeCharge = 0;

  Cents newBalance() const;
  // What posting puts into the ageing file: categories 6 to 9, their derived
  // amounts and the finance charge; categories 1 to 5 and their derived amounts.
  Cents charges() const;
  Cents credits() const;
};

// The multiplier as the category list shows it (7 significant digits), so
// that 6% is .06 exactly.
double multiplierValue(const Category& category);

ClientBill workOutBill(const std::string& billingName, std::vector<BillItem> items,
                       const CodeTable& codes, const Categories& categories,
                       Cents previousBalance);

}  // namespace zorp
