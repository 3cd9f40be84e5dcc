// ZORPSUB with failing writes: every failure shows the error line, the program
// goes on at the menu, and no file is left half written.

#include "tests/subtotals/zorpsub_fixture.h"

namespace zorp::test {
namespace {

constexpr int kEnoughWrites = 400;

// Runs `keys` on a fresh bench whose nth write fails, for n = 1, 2, ... until a
// run completes; returns that n. `prepare` makes the files, `check` looks at them.
template <class Prepare, class Check>
int failEachWriteInTurn(const std::string& keys, Prepare prepare, Check check) {
  for (int nth = 1; nth <= kEnoughWrites; ++nth) {
    TestBench bench;
    bench.drives.setDataDrive('B');
    prepare(bench);
    bench.files.failWrite(nth, 61);
    bench.keys.type(keys);
    const ProgramEnd end = bench.run<SubtotalProgram>();
    EXPECT_EQ(end.next, "") << "write " << nth;
    EXPECT_EQ(end.status, 0) << "write " << nth;
    bool failed = false;
    for (const std::string& line : bench.transcript()) {
      failed = failed || line.find("*** ERROR #  61  AT LINE #") != std::string::npos;
    }
    check(bench, failed, nth);
    if (!failed) return nth;
  }
  ADD_FAILURE() << "the run never completed";
  return 0;
}

void writeFixture(TestBench& bench) {
  CategoryFile file(bench.files, "B", "ACME");
  for (int n = 1; n <= kOwnCategoryCount; ++n) {
    file.write(n, Category{"FEES " + std::to_string(n), n == 5 ? 0.5 : 0, "HALF"});
  }
  file.write(kNewBalanceForward, Category{"NEW BALANCE FORWARD", 0.015, "FINANCE CHARGE"});
  bench.drives.write('B', "ACME.LST", "old listing\r\n\x1a");
}

TEST(ZorpsubFaults, TheListingIsEitherTheOldOneOrWhole) {
  std::string whole;
  const int writes = failEachWriteInTurn(
      "D" "ACME\r" "1" "\r" "\r" "N" "X", [](TestBench& bench) { writeFixture(bench); },
      [&](TestBench& bench, bool failed, int nth) {
        const std::string listing = bench.drives.read('B', "ACME.LST");
        if (failed) {
          EXPECT_EQ(listing, "old listing\r\n\x1a") << "write " << nth;
        } else {
          whole = listing;
        }
      });
  EXPECT_GT(writes, 1);
  EXPECT_EQ(whole.substr(0, 4), " \r\n ");
  EXPECT_EQ(whole.back(), '\x1a');
}

TEST(ZorpsubFaults, TheLedgerCardFormatIsEitherAbsentOrWhole) {
  const int writes = failEachWriteInTurn(
      "L" "ACME\r" "Y" "\r" "X", [](TestBench& bench) { writeFixture(bench); },
      [](TestBench& bench, bool failed, int nth) {
        const bool heading = bench.drives.exists('B', "ACME.HDR");
        const bool summary = bench.drives.exists('B', "ACME.SUM");
        EXPECT_EQ(heading, !failed) << "write " << nth;
        EXPECT_EQ(summary, !failed) << "write " << nth;
        if (failed) return;
        EXPECT_EQ(bench.drives.read('B', "ACME.HDR").size(), 23u * 12u);
        EXPECT_EQ(bench.drives.read('B', "ACME.SUM").substr(0, 28),
                  "||||||||.|||" + pad(" 1", 8) + pad(" 10", 8));
      });
  EXPECT_GT(writes, 2 * 11 + 10);  // heading records, end mark, descriptors, format
}

TEST(ZorpsubFaults, ASetUpBrokenOffKeepsTheRecordsWrittenSoFar) {
  TestBench bench;
  bench.drives.setDataDrive('B');
  bench.keys.type("S" "ACME\r" "FEES\r" "\r" "SECOND\r" ".5\r");
  EXPECT_EQ(bench.run<SubtotalProgram>().next, "<script used up>");
  const std::string tot = bench.drives.read('B', "ACME.TOT");
  ASSERT_EQ(tot.size(), 64u);
  EXPECT_EQ(tot.substr(0, 30), pad("FEES"));
}

}  // namespace
}  // namespace zorp::test
