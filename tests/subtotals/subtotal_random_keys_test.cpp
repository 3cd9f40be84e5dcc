// Property: random keys never break ZORPSUB: every run on a small practice ends as
// the program ends (its own end, a hand-off, or the keys used up), and the
// practice's files read back whole afterwards.

#include "datafiles/category_file.h"
#include "subtotals/subtotal_program.h"
#include "tests/support/random_keys.h"

namespace zorp::test {
namespace {

KeyMix subtotalKeys() {
  KeyMix mix;
  mix.openings = {"", "SACME\r", "MACME\r", "LACME\r", "DACME\r", "SNEWCO\r"};
  mix.ownLetters = "DSMRLPX";
  mix.words = {"ACME\r", "FEES\r", ".06\r", "1.5\r", "TAX\r", "3\r", "10\r"};
  mix.length = 250;
  return mix;
}

TEST(SubtotalRandomKeys, EndAsTheProgramEndsAndLeaveReadableFiles) {
  expectRandomKeysBreakNothing<SubtotalProgram>(subtotalKeys(), 40, [](TestBench& bench) {
    bench.drives.setDataDrive('B');
    CategoryFile file(*bench.posix, "B", "ACME");
    for (int n = 1; n <= kOwnCategoryCount; ++n) file.write(n, availableCategory());
    file.write(kNewBalanceForward, newBalanceForwardCategory());
  });
}

// A practice with no files yet: the set-up dialogues.
TEST(SubtotalRandomKeys, EndAsTheProgramEndsOnAPracticeNotSetUp) {
  expectRandomKeysBreakNothing<SubtotalProgram>(subtotalKeys(), 40, [](TestBench& bench) {
    bench.drives.setDataDrive('B');
  });
}

}  // namespace
}  // namespace zorp::test
