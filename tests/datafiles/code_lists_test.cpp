// The table sort and the lines of the listing and the alphabetical lists.
#include "datafiles/code_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/support/code_fixtures.h"

namespace zorp::test {
namespace {

// Sorts whole code tables and compares the printed lines with fixed text. This builder gives each
// row a description and line number taken from its starting position, so a test can tell after
// sortTable where a row came from. The sort tests cover the key order, the number of passes, ties
// and byte values; the last test formats sample rows without sorting them.
CodeTable numberedTable(const std::function<std::string(int)>& codeOf) {
  CodeTable rows;
  for (int n = 1; n <= kCodeEntries; ++n) {
    rows[n - 1] = CodeEntry{codeOf(n), "1", "D" + std::to_string(n), "1", "1P", lineNumberText(n)};
  }
  return rows;
}

TEST(TableSort, SixPassesAndSortedKeys) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    CodeTable rows = numberedTable([&](int) {
      std::string code;
      // Codes are one to three letters from A to D, so 65 rows draw on only 4 + 16 + 64 = 84 codes
      // and the rounds mix duplicates with prefixes. The fixed seed makes a failing round
      // repeatable.
      for (int i = 0; i < 3; ++i) code += static_cast<char>('A' + random() % 4);
      return code.substr(0, 1 + random() % 3);
    });
    std::vector<std::string> expected;
    for (const CodeEntry& entry : rows) expected.push_back(entry.code);
    std::sort(expected.begin(), expected.end());
    int passes = 0;
    sortTable(rows, SortKey::kCode, [&] { ++passes; });
    EXPECT_EQ(passes, 6);
    for (int n = 0; n < kCodeEntries; ++n) ASSERT_EQ(rows[n].code, expected[n]) << round;
  }
}

TEST(TableSort, RowsMoveWholeAndAvailableEntriesGoLast) {
  CodeTable rows = sampleTable();
  // The new row starts third and must arrive first with its description and its line number " 3"
  // intact. The available rows follow the real codes because '|' (0x7c) is above the capital
  // letters.
  rows[2] = CodeEntry{"ABC", "7", "ZEBRA", "2", "9B", " 3"};
  sortTable(rows, SortKey::kCode, [] {});
  EXPECT_EQ(rows[0].code, "ABC");
  EXPECT_EQ(rows[0].description, "ZEBRA");
  EXPECT_EQ(rows[0].lineNumber, " 3");
  EXPECT_EQ(rows[1].code, "LTR");
  EXPECT_EQ(rows[2].code, "PY/");
  EXPECT_TRUE(rows[3].available());
  sortTable(rows, SortKey::kDescription, [] {});
  EXPECT_EQ(rows[0].description, "LETTERS SENT");
  EXPECT_EQ(rows[2].description, "ZEBRA");
  EXPECT_EQ(rows[3].description, "| CODE AVAILABLE |");
}

// The first key function gives A for rows 1 and 2, B for rows 3 to 5 and so on up to V for 63 to
// 65; the second gives one code throughout.
TEST(TableSort, EqualKeysAreNeverExchanged) {
  // Codes in order with runs of equal ones (and all equal): rows that meet
  // with equal keys stay where they are, so the line numbers stay in order.
  for (auto codeOf : {+[](int n) { return std::string(1, static_cast<char>('A' + n / 3)); },
                      +[](int) { return std::string("SAM"); }}) {
    CodeTable rows = numberedTable(codeOf);
    sortTable(rows, SortKey::kCode, [] {});
    for (int n = 1; n <= kCodeEntries; ++n) EXPECT_EQ(rows[n - 1].lineNumber, lineNumberText(n));
  }
}

TEST(TableSort, PrefixSortsFirstAndBytesCompareUnsigned) {
  CodeTable rows = numberedTable([](int n) { return n == 1 ? "AB" : n == 2 ? "A" : "~~~"; });
  // As an unsigned byte 0xb0 is 176, above '~' (126), so it goes last; compared as a signed char
  // it would be negative and come first.
  rows[3].code = "\xb0";
  sortTable(rows, SortKey::kCode, [] {});
  EXPECT_EQ(rows[0].code, "A");
  EXPECT_EQ(rows[1].code, "AB");
  EXPECT_EQ(rows[64].code, "\xb0");
}

TEST(ListLines, CodeAndDescriptionLines) {
  CodeTable rows = sampleTable();
  EXPECT_EQ(codeLine(rows[0], 1),
            "( 1)    LTR   LETTERS SENT                     $45.00     1.00    6P  ");
  EXPECT_EQ(codeLine(rows[1], 2),
            "( 2)    PY/   PAYMENT RECEIVED                  $1.00     0.01    1B  ");
  EXPECT_EQ(descriptionLine(rows[0], 1),
            "( 1)    LETTERS SENT                    LTR      $45.00     1.00      6P  ");
  // The number in brackets is the second argument, so the caller passes the zero-based position
  // plus one.
  EXPECT_EQ(codeLine(rows[39], 40),
            "(40)    |||   | CODE AVAILABLE |                $0.00     1.00    *   ");
}

}  // namespace
}  // namespace zorp::test
