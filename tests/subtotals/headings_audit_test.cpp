// ZORPSUB: a new ledger card format over an older heading file (no card data)
// writes only the records of its columns and the end mark; the others keep
// what the older file held.

#include "tests/subtotals/zorpsub_fixture.h"

namespace zorp::test {
namespace {

TEST_F(ZorpsubTest, AnOlderHeadingFileKeepsTheRecordsPastTheNewColumns) {
  writeListing();
  writeCategories({{"FEES", 0, kCategoryAvailable}, {"COSTS", 0, kCategoryAvailable}});
  const std::string older(12 * 23, 'h');
  bench.drives.write('B', "ACME.HDR", older);
  expectExit(run("L" "ACME\r" "Y" "\r" "X"));
  EXPECT_FALSE(bench.saw("              *** WARNING - LEDGER CARD FILE EXISTS! ***"));
  const std::string expected = pad("FEES", 12) + pad("", 12) + pad("COSTS", 12) + pad("", 12) +
                               older.substr(4 * 12, 18 * 12) + pad("HERE", 12);
  EXPECT_EQ(file("ACME.HDR"), expected);
  EXPECT_EQ(file("ACME.SUM").substr(20, 8), pad("-2", 8));
}

}  // namespace
}  // namespace zorp::test
