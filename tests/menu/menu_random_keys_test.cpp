// Property: random keys never break ZORP: every run on a small practice ends as
// the program ends (its own end, a hand-off, or the keys used up), and the
// practice's files read back whole afterwards.

#include "menu/main_menu.h"
#include "tests/support/random_keys.h"

namespace zorp::test {
namespace {

TEST(MenuRandomKeys, EndAsTheProgramEndsAndLeaveReadableFiles) {
  KeyMix mix;
  mix.openings = {"", "E", "E1", "E2"};
  mix.ownLetters = "IACSGFRPLEX123";
  mix.words = {"B\r", "A\r", "M\r", "ACME\r"};
  mix.length = 120;
  expectRandomKeysBreakNothing<MainMenu>(mix, 40, [](TestBench& bench) {
    bench.drives.setDataDrive('B');
    bench.launcher.programs.erase("ZORPSUB");  // one program not on the disk
  });
}

}  // namespace
}  // namespace zorp::test
