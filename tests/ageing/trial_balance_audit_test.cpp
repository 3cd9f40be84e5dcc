// ZORPAGE seen from a current slot that wraps (3: columns from slots 3, 2, 1
// and 4): credits eating into the oldest columns, amounts cleaned to 0, and
// each amount printed under its own period's label.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ageing/trial_balance.h"
#include "tests/support/practice.h"

namespace zorp {
namespace {

using test::PracticeClient;
using test::Practice;
using test::TestBench;
using Lines = std::vector<std::string>;

const std::string kZero = "         $0.00";

Practice slotThreePractice() {
  Practice spec;
  spec.slot = 3;
  spec.dates[2] = {3, 31, 87};
  spec.dates[1] = {2, 28, 87};
  spec.dates[0] = {1, 31, 87};
  spec.dates[3] = {12, 31, 86};
  // Oldest to newest: 20.00 brought in, 30.00 charged; 40.00 charged, 25.00
  // paid; 10.00 charged (and 0.004 paid); 50.004 charged, 50.00 paid. Owing
  // 75.00: the 75.00 of credits take prior, the oldest column, and 25.00 of
  // the 40.00, so 50.00 / 10.00 / 15.00 / 0 / 0 remain.
  spec.clients.push_back({"EATEN", test::byColumns(3, {{{75, 50.004, -50},
                                                         {65, 10, -0.004},
                                                         {50, 40, -25},
                                                         {20, 30, 0}}})});
  // 12345678.00 charged now is taken as 0: the 5.00 of the period before stays.
  spec.clients.push_back(
      {"HUGE", test::byColumns(3, {{{5, 12345678, 0}, {0, 5, 0}, {}, {}}})});
  return spec;
}

TEST(TrialBalanceAudit, CreditsEatTheOldestColumnsSeenFromAWrappingSlot) {
  TestBench bench;
  test::writePractice(bench, slotThreePractice());
  bench.keys.type("\rACME\rX");
  EXPECT_EQ(bench.run<AgeingTrialBalance>().status, 0);
  const Lines expected = {
      " ",
      std::string(17, ' ') + "Accounts Receivable Ageing Trial Balance",
      " ",
      std::string(12, ' ') + "     Total Due    03-31-87      02-28-87      01-31-87      " +
          "12-31-86        Prior",
      " ",
      "EATEN        " "     $75.00" "        $50.00" "        $10.00" "        $15.00" + kZero +
          kZero,
      "HUGE         " "      $5.00" + kZero + "         $5.00" + kZero + kZero + kZero,
      " ",
      "TOTAL:       " "     $80.00" "        $50.00" "        $15.00" "        $15.00" + kZero +
          kZero,
      "\f",
  };
  EXPECT_EQ(test::textLines(bench.drives, "ACME.AGG"), expected);
}

}  // namespace
}  // namespace zorp
