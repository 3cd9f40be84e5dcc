// The name sort: the orders the address module and the sort program meet,
// the boundary list limits, and many random orders against a plain sort.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "datafiles/name_sort.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

constexpr int kUnlimited = 100000;

// Zero padding to four digits makes key order follow number order: 7 gives N0007, before N0010. A
// number of five digits would wrap the unsigned 4 - size and make the string constructor throw.
std::string nameOf(int n) {
  std::string digits = std::to_string(n);
  return billingKey("N" + std::string(4 - digits.size(), '0') + digits);
}

// Records count from 2 in list order, as in a name file whose record 1 is the header. Each entry
// so has its own number, which shows where equal names went.
std::vector<NameEntry> entriesOf(const std::vector<std::string>& names) {
  std::vector<NameEntry> entries;
  for (std::size_t i = 0; i < names.size(); ++i) {
    entries.push_back(NameEntry{billingKey(names[i]), static_cast<int>(i) + 2});
  }
  return entries;
}

std::vector<NameEntry> entriesOf(const std::vector<int>& order) {
  std::vector<std::string> names;
  for (int n : order) names.push_back(nameOf(n));
  return entriesOf(names);
}

// The entries sorted by a plain sort, and every entry kept with its record.
void expectSortedLikePlainSort(const std::vector<NameEntry>& before,
                               const std::vector<NameEntry>& after) {
  ASSERT_EQ(before.size(), after.size());
  // The record breaks ties, which gives one single order even with duplicate names. The first loop
  // compares names where the sort left them; got is then ordered the same way, so equal names may
  // come out in any order but each must still have its record.
  auto byNameThenRecord = [](const NameEntry& a, const NameEntry& b) {
    return a.name != b.name ? keyLess(a.name, b.name) : a.record < b.record;
  };
  std::vector<NameEntry> expected = before;
  std::vector<NameEntry> got = after;
  std::sort(expected.begin(), expected.end(), byNameThenRecord);
  for (std::size_t i = 0; i < after.size(); ++i) {
    ASSERT_EQ(after[i].name, expected[i].name) << "position " << i + 1;
  }
  std::sort(got.begin(), got.end(), byNameThenRecord);
  for (std::size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i].record, expected[i].record) << "names and records move together";
  }
}

std::vector<int> reverseOrder(int n) {
  std::vector<int> order;
  for (int i = n; i >= 1; --i) order.push_back(i);
  return order;
}

// For n = 6 the order is 1 3 5 0 2 4. An odd n gives one entry fewer.
std::vector<int> twoRisingRuns(int n) {
  std::vector<int> order;
  for (int i = 0; i < n / 2; ++i) order.push_back(2 * i + 1);
  for (int i = 0; i < n / 2; ++i) order.push_back(2 * i);
  return order;
}

// For n = 6 the order is 0 2 4 5 3 1.
std::vector<int> risingThenFalling(int n) {
  std::vector<int> order;
  for (int i = 0; i < n / 2; ++i) order.push_back(2 * i);
  for (int i = n / 2 - 1; i >= 0; --i) order.push_back(2 * i + 1);
  return order;
}

TEST(NameSort, IndexInOrderIsMarkedByOneScan) {
  std::vector<int> order;
  for (int i = 1; i <= 200; ++i) order.push_back(i);
  std::vector<NameEntry> entries = entriesOf(order);
  const std::vector<NameEntry> before = entries;
  const NameSortStats stats = sortNameEntries(entries, 60);
  EXPECT_EQ(stats.reorders, 0);
  EXPECT_EQ(stats.partitions, 0);
  // The list starts with three boundaries, 1, the number of entries and a closing 0, and a sorted
  // index adds none.
  EXPECT_EQ(stats.mostBoundaries, 3);
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].record, before[i].record);
}

TEST(NameSort, ReverseOrderOf200EndsInOrderWithReorderings) {
  std::vector<NameEntry> entries = entriesOf(reverseOrder(200));
  const std::vector<NameEntry> before = entries;
  int stars = 0;
  const NameSortStats stats = sortNameEntries(entries, 60, [&] { ++stars; });
  expectSortedLikePlainSort(before, entries);
  EXPECT_GT(stats.partitions, 0);
  EXPECT_GT(stars, 0);
  EXPECT_EQ(stars, stats.reorders);
}

TEST(NameSort, FewerThan31EntriesAreSortedByNeighbourExchangeKeepingEqualNamesInOrder) {
  const std::vector<std::string> names = {"DELTA", "ALPHA", "CHARLIE", "ALPHA", "BRAVO",
                                          "ALPHA", std::string(kDeletedMark), "~LATE", "BRAVO"};
  // Exchanging neighbours only when the left one is greater never moves equal names past each
  // other, so the result must match stable_sort record for record. The sizes are one entry, one
  // pair and all nine.
  for (std::size_t n : {std::size_t{1}, std::size_t{2}, names.size()}) {
    std::vector<std::string> some(names.begin(), names.begin() + n);
    std::vector<NameEntry> entries = entriesOf(some);
    const NameSortStats stats = sortNameEntries(entries, 60);
    EXPECT_EQ(stats.partitions, 0);
    EXPECT_EQ(stats.reorders, 0);
    std::vector<NameEntry> expected = entriesOf(some);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const NameEntry& a, const NameEntry& b) { return keyLess(a.name, b.name); });
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_EQ(entries[i].name, expected[i].name);
      EXPECT_EQ(entries[i].record, expected[i].record) << "equal names keep their order";
    }
  }
  std::vector<NameEntry> none;
  EXPECT_EQ(sortNameEntries(none, 60).mostBoundaries, 0);
}

TEST(NameSort, OrdersNeedingMoreBoundariesThanTheListHoldsStillSortWithinIt) {
  struct Case {
    const char* what;
    std::vector<int> order;
    int neededAtLeast;  // list length with no limit, closing 0 included
  };
  const std::vector<Case> cases = {{"two rising runs of 250", twoRisingRuns(500), 61},
                                   {"rising to the middle, then falling", risingThenFalling(500), 161},
                                   {"reverse order of 500", reverseOrder(500), 3}};
  for (const Case& c : cases) {
    std::vector<NameEntry> unlimited = entriesOf(c.order);
    // A run without a limit measures the length the order needs, which decides below whether a
    // limited run must show exchange finishes.
    const int needed = sortNameEntries(unlimited, kUnlimited).mostBoundaries;
    EXPECT_GE(needed, c.neededAtLeast) << c.what;
    for (int capacity : {60, 160}) {
      std::vector<NameEntry> entries = entriesOf(c.order);
      const NameSortStats stats = sortNameEntries(entries, capacity);
      expectSortedLikePlainSort(entriesOf(c.order), entries);
      EXPECT_LE(stats.mostBoundaries, capacity) << c.what;
      // Exchange finishes must occur exactly when the need exceeds the capacity. Rising then
      // falling needs at least 161 and so overflows both lists; two rising runs need at least 61
      // and are sure to overflow only the one of 60.
      EXPECT_EQ(stats.exchangeFinishes > 0, needed > capacity) << c.what << " " << capacity;
    }
  }
}

// Random orders of up to 500 names from a small alphabet (so duplicates are
// common), deleted names and names after the vertical bar among them.
TEST(NameSort, ManyRandomOrdersEndLikeAPlainSort) {
  // A fixed seed repeats the same orders with the same standard library, so a failing round can be
  // run again.
  std::mt19937 random(20240611);
  for (int round = 0; round < 600; ++round) {
    // The first hundred rounds take each size from 0 to 99, covering the empty list and the change
    // of method near 31 entries.
    const int n = round < 100 ? round : std::uniform_int_distribution<int>(1, 500)(random);
    const int alphabet = std::uniform_int_distribution<int>(2, 40)(random);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
      // The three picks above the ordinary names give special ones: the deleted mark, a name that
      // starts with ~, and one with a zero byte inside, which needs the explicit length of 2. An
      // ordinary pick of 27 gives B27.
      const int pick = std::uniform_int_distribution<int>(0, alphabet + 2)(random);
      if (pick == alphabet) names.push_back(std::string(kDeletedMark));
      else if (pick == alphabet + 1) names.push_back("~" + std::to_string(pick));
      else if (pick == alphabet + 2) names.push_back(std::string("A\0", 2) + std::to_string(i % 3));
      else names.push_back(std::string(1, static_cast<char>('A' + pick % 26)) + std::to_string(pick));
    }
    std::vector<NameEntry> entries = entriesOf(names);
    const int capacities[] = {60, 160, 8, kUnlimited};
    // Rounds take the capacities in turn, so each meets 150 of the 600 orders.
    const int capacity = capacities[round % 4];
    const NameSortStats stats = sortNameEntries(entries, capacity);
    expectSortedLikePlainSort(entriesOf(names), entries);
    ASSERT_LE(stats.mostBoundaries, capacity);
    if (capacity == kUnlimited) {
      ASSERT_EQ(stats.exchangeFinishes, 0) << "every split makes progress";
    }
  }
}

TEST(NameSort, AddressModuleAnnouncesAndClearsTheSortProgramOnlyShowsStars) {
  test::TestBench bench;
  NameIndex index;
  index.entries() = entriesOf(reverseOrder(100));
  index.orderFlag = 'U';
  // Text put on the screen first, so that the empty row 1 checked below proves a clearing.
  bench.console.print("BEFORE");
  sortNameIndex(index, bench.console, kAddressModuleSort);
  EXPECT_TRUE(bench.saw(std::string(14, ' ') + " --- SORTING ---"));
  EXPECT_EQ(bench.console.screen().trimmedRow(1), "") << "the screen is cleared at the end";
  EXPECT_EQ(index.orderFlag, 'S');

  // A fresh console, since row 1 must hold the stars and nothing else.
  test::TestBench quiet;
  index.entries() = entriesOf(reverseOrder(100));
  index.orderFlag = 'U';
  const NameSortStats stats = sortNameIndex(index, quiet.console, kSortProgramSort);
  // Without a reordering the next check would compare two empty strings.
  ASSERT_GT(stats.reorders, 0);
  EXPECT_EQ(quiet.console.screen().trimmedRow(1), std::string(stats.reorders, '*'));
  EXPECT_EQ(index.orderFlag, 'S');
  // Entries count from 1. Strictly less is right here, as the hundred names all differ.
  for (int i = 1; i < index.size(); ++i) {
    EXPECT_TRUE(keyLess(index.entry(i).name, index.entry(i + 1).name));
  }
}

}  // namespace
}  // namespace zorp
