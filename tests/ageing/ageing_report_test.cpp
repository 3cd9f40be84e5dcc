// The arithmetic of the trial balance: cleaning amounts, the re-derived
// charges, credits applied to the oldest amounts first, and the column labels.

#include "ageing/ageing_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/practice.h"

namespace zorp {
namespace {

TEST(CleanAmount, TakesOutOfRangeTinyAndNonFiniteAmountsAsZeroAndRoundsToTheCent) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, Cents> cases[] = {
      {0.004, 0},          {-0.004, 0},          {0.0099, 0},         {0.01, 1},
      {-0.01, -1},         {12345678.00, 0},     {-12345678, 0},      {10000000, 1000000000},
      {-10000000, -1000000000}, {10000000.01, 0}, {123, 12300},       {1.005, 101},
      {2.675, 268},        {-1.005, -101},       {0.125, 13},         {99.994, 9999},
      {std::nan(""), 0},   {inf, 0},             {-inf, 0},           {1e30, 0},
  };
  for (auto [amount, cents] : cases) EXPECT_EQ(cleanAmount(amount), cents) << amount;
}

ClientAgeing aged(int slot, const std::array<SlotFigures, kSlots>& newestFirst) {
  std::optional<ClientAgeing> client = ageClient(test::byColumns(slot, newestFirst), slot);
  EXPECT_TRUE(client.has_value());
  return client.value_or(ClientAgeing{});
}

void expectAmounts(const ClientAgeing& client, Cents total, std::array<Cents, 4> columns,
                   Cents prior) {
  EXPECT_EQ(client.totalDue, total);
  EXPECT_EQ(client.columns, columns);
  EXPECT_EQ(client.prior, prior);
  Cents sum = client.prior;
  for (Cents c : client.columns) sum += c;
  EXPECT_EQ(sum, client.totalDue) << "the columns add up to the total due";
}

TEST(AgeClient, WorkedClientOwingFromTheOldestPeriodWithAPaymentNow) {
  // 100.00 brought into the oldest period and carried forward; 50.00 charged
  // and 30.00 paid in the current period.
  for (int slot = 1; slot <= 4; ++slot) {
    ClientAgeing client = aged(slot, {{{100, 50, -30}, {100, 0, 0}, {100, 0, 0}, {100, 0, 0}}});
    expectAmounts(client, 12000, {5000, 0, 0, 0}, 7000);
  }
}

TEST(AgeClient, CreditsBeyondThePriorAmountEatTheOldestColumnsFirst) {
  // Prior 20, charges 30 (oldest), 40, 0 and 50 (current); 70 paid now.
  ClientAgeing client = aged(2, {{{90, 50, -70}, {90, 0, 0}, {50, 40, 0}, {20, 30, 0}}});
  expectAmounts(client, 7000, {5000, 0, 2000, 0}, 0);
  // Credits spread over several periods count together; here they reach column 2.
  ClientAgeing deeper = aged(1, {{{50, 15, -20}, {30, 40, -20}, {10, 20, 0}, {0, 10, 0}}});
  expectAmounts(deeper, 4500, {1500, 3000, 0, 0}, 0);
  // Credits below the prior amount only lower the prior.
  ClientAgeing small = aged(1, {{{300, 0, -10}, {300, 0, 0}, {300, 0, 0}, {300, 0, 0}}});
  expectAmounts(small, 29000, {0, 0, 0, 0}, 29000);
}

TEST(AgeClient, ZeroOrCreditBalanceIsNotListed) {
  const std::array<SlotFigures, kSlots> zero{{{100, 0, -100}, {}, {}, {}}};
  const std::array<SlotFigures, kSlots> credit{{{0, 0, -25}, {}, {}, {}}};
  const std::array<SlotFigures, kSlots> tiny{{{0.004, 0.004, 0}, {}, {}, {}}};
  const std::array<SlotFigures, kSlots> huge{{{12345678, 0, 0}, {}, {}, {}}};
  for (const auto& columns : {zero, credit, tiny, huge}) {
    EXPECT_FALSE(ageClient(test::byColumns(1, columns), 1).has_value());
  }
}

TEST(AgeClient, OutOfRangeAmountsCountAsZeroInTheColumns) {
  // 12345678.00 charged now is taken as 0; 5.00 owed from the period before.
  ClientAgeing client = aged(1, {{{5, 12345678, 0}, {0, 0, 0}, {}, {}}});
  expectAmounts(client, 500, {0, 500, 0, 0}, 0);
}

TEST(ColumnLabel, PartsArePaddedToTwoOrShownAsDashes) {
  const std::pair<PeriodDate, const char*> cases[] = {
      {{12, 31, 86}, "12-31-86"}, {{5, 1, 86}, "05-01-86"}, {{0, 0, 0}, "--------"},
      {{4.6, 0.4, 7}, "05----07"}, {{123, 5, 86}, " 123-05-86"}, {{-5, 10, 86}, "05-10-86"},
  };
  for (const auto& [date, label] : cases) EXPECT_EQ(columnLabel(date), label) << label;
}

}  // namespace
}  // namespace zorp
