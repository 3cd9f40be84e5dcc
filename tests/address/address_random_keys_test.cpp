// Property: random keys never break ZORPADR: every run on a small practice ends as
// the program ends (its own end, a hand-off, or the keys used up), and the
// practice's files read back whole afterwards.

#include "tests/address/address_scenario.h"
#include "tests/support/random_keys.h"

namespace zorp::test {
namespace {

KeyMix addressKeys() {
  KeyMix mix;
  mix.openings = {"", kOpenAcme, kOpenAcme + "A", kOpenAcme + "C", kOpenAcme + "L"};
  mix.ownLetters = "ACDELOPBUX/";
  mix.words = {"ACME\r", "BAKER\r", "JONES\r", "SMITH\r", "NEWCO\r", "1 MAIN ST\r", "RE BILL\r",
               "100\r", "-5.25\r"};
  mix.length = 250;
  return mix;
}

TEST(AddressRandomKeys, EndAsTheProgramEndsAndLeaveReadableFiles) {
  expectRandomKeysBreakNothing<AddressProgram>(addressKeys(), 40, [](TestBench& bench) {
    bench.drives.setDataDrive('B');
    writeClients(bench, {{"BAKER"}, {"JONES", 0, 12.5}, {"SMITH", 2}});
  });
}

// A practice with no files yet: the set-up dialogues.
TEST(AddressRandomKeys, EndAsTheProgramEndsOnAPracticeNotSetUp) {
  expectRandomKeysBreakNothing<AddressProgram>(addressKeys(), 40, [](TestBench& bench) {
    bench.drives.setDataDrive('B');
  });
}

}  // namespace
}  // namespace zorp::test
