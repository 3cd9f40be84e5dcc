// A client's bill worked out from its entries: categories, derived amounts,
// the finance charge, and what posting takes from it.

#include "report/client_bill.h"

#include <gtest/gtest.h>

#include "tests/report/report_practice.h"

namespace zorp::test {
namespace {

// Category n sits at index n - 1, so index 5 is category 6. Each holds its text, a rate and the
// text of the amount derived by that rate. The tenth takes its rate from the previous balance.
// Rates are in single precision, as the rounding cases below depend on it.
Categories practiceCategories() {
  Categories categories;
  for (Category& c : categories) c = availableCategory();
  categories[0] = {"PAYMENTS", 0, kCategoryAvailable};
  categories[5] = {"PROFESSIONAL SERVICES", 0, kCategoryAvailable};
  categories[6] = {"COSTS ADVANCED", toSingle(0.06), "SALES TAX"};
  categories[9] = {kNewBalanceForwardText, toSingle(0.015), kFinanceChargeText};
  return categories;
}

BillItem item(int code, double dollars) {
  BillEntry entry;
  entry.setNumber(2);
  entry.setCode(code);
  entry.setQuantity(1);
  entry.setDollars(dollars);
  return {entry, ""};
}

// Entries are in dollars, everything else in cents. Charges include the derived tax and finance
// charge.
struct BillCase {
  const char* what;
  std::vector<std::pair<int, double>> entries;  // code number, dollars
  Cents previous;
  Cents charges, credits, newBalance;
};

TEST(ClientBill, TotalsDerivedAmountsAndFinanceChargeAreRoundedToCents) {
  // In the first case 1.5% of the previous 200.00 gives 3.00, and the payment does not lower that
  // base: 200.00 + 93.00 - 150.00 = 143.00.
  const std::vector<BillCase> cases = {
      {"services and a payment", {{kLtr, 90}, {kPay, -150}}, 20000, 9000 + 300, -15000, 14300},
      // 6% of 0.25 is 0.015: the multiplier as listed (.06) rounds it up to 0.02.
      {"tax of half a cent", {{kCpy, 0.25}}, 0, 27, 0, 27},
      {"tax of 6% on 25.00", {{kCpy, 25}}, 0, 2650, 0, 2650},
      // 1.5% of 33.33 is 0.49995: 0.50.
      {"finance charge", {}, 3333, 50, 0, 3383},
      {"no finance charge on a credit balance", {{kLtr, 45}}, -1000, 4500, 0, 3500},
      {"an entry of 12.345 counts 12.35", {{kLtr, 12.345}}, 0, 1235, 0, 1235},
      {"code 70 and an available code count nowhere", {{70, 10}, {9, 5}, {0, 3}}, 0, 0, 0, 0},
      {"a credit code's refund is a credit", {{kPay, 20}}, 0, 0, 2000, 2000},
  };
  for (const BillCase& c : cases) {
    std::vector<BillItem> items;
    for (auto [code, dollars] : c.entries) items.push_back(item(code, dollars));
    // Each case gets fresh items, as a bill is worked out from all the entries handed in together.
    ClientBill bill = workOutBill("X", items, reportCodes(), practiceCategories(), c.previous);
    EXPECT_EQ(bill.charges(), c.charges) << c.what;
    EXPECT_EQ(bill.credits(), c.credits) << c.what;
    EXPECT_EQ(bill.newBalance(), c.newBalance) << c.what;
  }
}

TEST(ClientBill, OnlyCategoriesWithEntriesAreUsedAndOnlyPCodesPrintDollars) {
  std::vector<BillItem> items = {item(kCnf, 150), item(kLtr, 45), item(70, 1)};
  ClientBill bill = workOutBill("X", items, reportCodes(), practiceCategories(), 0);
  // The used flags count from 1, unlike the array of categories.
  for (int n = 1; n <= kOwnCategoryCount; ++n) EXPECT_EQ(bill.used[n], n == 6) << n;
  // 150 + 45 = 195.00. The conference counts in full although its dollars are not printed, and
  // code 70 adds nothing.
  EXPECT_EQ(bill.subtotal[6], 19500);
  // A previous balance of zero bears no finance charge.
  EXPECT_FALSE(bill.financeCharged);
  EXPECT_FALSE(printsDollars(reportCodes(), kCnf));
  EXPECT_TRUE(printsDollars(reportCodes(), kLtr));
  EXPECT_FALSE(printsDollars(reportCodes(), 70));
  // Category 0 means that the code belongs to none.
  EXPECT_EQ(categoryOf(reportCodes(), 9), 0);
  EXPECT_EQ(categoryOf(reportCodes(), kPay), 1);
}

}  // namespace
}  // namespace zorp::test
