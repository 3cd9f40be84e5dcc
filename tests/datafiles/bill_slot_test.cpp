// The bill's period slot in the ageing file from its ending date, the first
// bill on an empty file, too old bills, and a client's figures with the
// carry-forward into later slots.

#include "datafiles/bill_slot.h"

#include <gtest/gtest.h>

#include "tests/support/practice.h"

namespace zorp {
namespace {

using test::TestBench;

// The list may hold no more dates than PeriodDates has room for, since std::copy does not check.
// Slots not listed stay all zero, which marks them as unused.
PeriodDates datesOf(std::initializer_list<PeriodDate> slots) {
  PeriodDates dates{};
  std::copy(slots.begin(), slots.end(), dates.begin());
  return dates;
}

TEST(BillSlot, FoundByTheNumbersOfTheEndingDate) {
  // Slots are numbered from 1, so slot 1 is the first date here. The dates are out of order on
  // purpose: slot 3 holds the earliest.
  PeriodDates dates = datesOf({{8, 31, 83}, {9, 30, 83}, {7, 31, 83}, {0, 0, 0}});
  struct Case {
    int current;
    const char* ending;
    int slot;
    const char* label;
  };
  // An exact match wins in any slot, even one after the current, as 7-31-83 shows with current
  // slot 1. Without a match, a date later than all slots goes to the current slot, and any other
  // is too old: 8-15-83 lies between two slots and gets none.
  const Case cases[] = {
      {2, "8-31-83", 1, "8-31-83 "},  {2, "08-31-83", 1, "8-31-83 "},
      {2, "8/31/83", 1, "8/31/83 "},  {2, "9-30-83", 2, "9-30-83 "},
      {2, "10-31-83", 2, "9-30-83 "},  // later than all: the current slot
      {2, "8-15-83", kTooOldSlot, "9-30-83 "},
      {2, "6-30-83", kTooOldSlot, "9-30-83 "},
      {1, "7-31-83", 3, "7-31-83 "},
  };
  for (const Case& c : cases) {
    BillSlot slot = billSlot(dates, c.current, c.ending);
    EXPECT_EQ(slot.slot, c.slot) << c.ending;
    EXPECT_EQ(slot.label, c.label) << c.ending;
    EXPECT_FALSE(slot.firstPeriod) << c.ending;
    EXPECT_EQ(slot.currentSlot, c.current);
    // Only a date later than every slot's is a period not on file yet.
    EXPECT_EQ(slot.later, std::string(c.ending) == "10-31-83") << c.ending;
  }
}

TEST(BillSlot, LeadingZerosOfTheSlotDateMatchToo) {
  PeriodDates dates = datesOf({{8, 1, 83}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  EXPECT_EQ(billSlot(dates, 1, "8-01-83").slot, 1);
  EXPECT_EQ(billSlot(dates, 1, "08-1-83").slot, 1);
  // The label drops leading zeros and is filled up with spaces to eight characters.
  EXPECT_EQ(billSlot(dates, 1, "8-1-83").label, "8-1-83  ");
}

TEST(BillSlot, FirstBillOnAnEmptyFileWritesItsEndingDate) {
  TestBench bench;
  AgeingFile ageing(bench.files, "B", "ACME");
  ageing.writeHeader(AgeingHeader{12, 10, 1});
  // Claiming an empty slot writes the ending date into it, so the second claim below finds it as
  // an ordinary match.
  BillSlot first = claimBillSlot(ageing, "8-31-83");
  EXPECT_TRUE(first.firstPeriod);
  EXPECT_EQ(first.slot, 1);
  EXPECT_EQ(first.label, "8-31-83");
  PeriodDates dates = ageing.readDates();
  EXPECT_EQ(dates[0].month, 8);
  EXPECT_EQ(dates[0].day, 31);
  EXPECT_EQ(dates[0].year, 83);

  BillSlot again = claimBillSlot(ageing, "8-31-83");
  EXPECT_FALSE(again.firstPeriod);
  EXPECT_EQ(again.slot, 1);
  EXPECT_EQ(again.label, "8-31-83 ");
  EXPECT_TRUE(findBillSlot(ageing, "7-31-83").tooOld());
  EXPECT_EQ(findBillSlot(ageing, "9-30-83").slot, 1);
}

TEST(BillSlot, FindingNeverWritesTheDate) {
  TestBench bench;
  AgeingFile ageing(bench.files, "B", "ACME");
  ageing.writeHeader(AgeingHeader{12, 10, 3});
  BillSlot slot = findBillSlot(ageing, "8-31-83");
  EXPECT_TRUE(slot.firstPeriod);
  EXPECT_EQ(slot.slot, 3);
  // Finding reports slot 3 as a first period but leaves its date at zero; only claimBillSlot
  // stores it.
  EXPECT_EQ(ageing.readDates()[2].month, 0);
}

TEST(BillSlot, FiguresOfTheBillSlotAndCarryForward) {
  TestBench bench;
  AgeingFile ageing(bench.files, "B", "ACME");
  ageing.writeHeader(AgeingHeader{12, 10, 2});
  ageing.writeDate(1, 8, 31, 83);
  ageing.writeDate(2, 9, 30, 83);
  BalanceRecord held;
  held.slot(1) = SlotFigures{100, 20, -10};
  // The start of 110 is what slot 1 closes with: 100 + 20 - 10.
  held.slot(2) = SlotFigures{110, 5, -1};
  ageing.writeBalance(4, held);

  BillSlot august = findBillSlot(ageing, "8-31-83");
  ASSERT_EQ(august.slot, 1);
  EXPECT_EQ(billFigures(ageing, august, 4).start, 100);
  EXPECT_EQ(billFigures(ageing, august, 2).start, 0) << "no balance record";

  // The new start of 200 makes slot 1 close with 200 + 20 - 10 = 210, which becomes the start of
  // slot 2. The charges there stay at 5, and the carrying stops at the current slot, 2.
  BalanceRecord written = writeBillFigures(ageing, august, 4, SlotFigures{200, 20, -10});
  EXPECT_EQ(written.slot(2).start, 210);
  EXPECT_EQ(ageing.readBalance(4).slot(2).start, 210);
  EXPECT_EQ(ageing.readBalance(4).slot(2).charges, 5);
  EXPECT_EQ(ageing.readBalance(4).slot(3).start, 0) << "no slot after the current one";
}

TEST(BillSlot, TooOldBillHasNoFigures) {
  TestBench bench;
  AgeingFile ageing(bench.files, "B", "ACME");
  ageing.writeHeader(AgeingHeader{12, 10, 1});
  ageing.writeDate(1, 8, 31, 83);
  BalanceRecord held;
  held.slot(1) = SlotFigures{100, 0, 0};
  ageing.writeBalance(4, held);
  BillSlot old = findBillSlot(ageing, "7-31-83");
  ASSERT_TRUE(old.tooOld());
  EXPECT_EQ(billFigures(ageing, old, 4).start, 0);
  // Reading a too old bill gives zeros, but writing one must fail before the balance record
  // changes, as no slot belongs to it.
  EXPECT_THROW(writeBillFigures(ageing, old, 4, SlotFigures{1, 0, 0}), Failure);
  EXPECT_EQ(ageing.readBalance(4).slot(1).start, 100);
}

}  // namespace
}  // namespace zorp
