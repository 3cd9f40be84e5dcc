// Property: random keys never break ZORPMRG: every run on a small practice ends as
// the program ends (its own end, a hand-off, or the keys used up), and the
// practice's files read back whole afterwards.

#include "merge/bill_merge.h"
#include "tests/support/bill_fixture.h"
#include "tests/support/random_keys.h"

namespace zorp::test {
namespace {

TEST(MergeRandomKeys, EndAsTheProgramEndsAndLeaveReadableFiles) {
  KeyMix mix;
  mix.openings = {"", "\rB:NEW\r", "\rB:NEW\rA:JAN\rA:FEB\r\r", "\rA:JAN\r"};
  mix.ownLetters = "ABX:";
  mix.words = {"A:JAN\r", "A:FEB\r", "B:NEW\r", "JAN\r", "A:NONE\r", "C:JAN\r"};
  mix.length = 150;
  expectRandomKeysBreakNothing<BillMerge>(
      mix, 40,
      [](TestBench& bench) {
        bench.drives.setDataDrive('A');
        bench.drives.write('A', "JAN.BIL", billFile({{2, "ACME", 7, 2, "83-01-05", 2.5, 100},
                                                     {3, "BAKER", 65, 0, "99|99|99", 1, 40}}));
        bench.drives.write('A', "JAN.DSC", narrativeFile({"JAN FIRST"}));
        bench.drives.write('A', "FEB.BIL", billFile({{2, "DELTA", 3, 0, "83-02-01", 1, 10}}));
        bench.drives.write('A', "FEB.DSC", narrativeFile({}));
      },
      'A', "JAN");
}

}  // namespace
}  // namespace zorp::test
