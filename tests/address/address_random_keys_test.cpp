// Property: random keys never break ZORPADR: every run on a small practice ends as
// the program ends (its own end, a hand-off, or the keys used up), and the
// practice's files read back whole afterwards.

#include "tests/address/address_scenario.h"
#include "tests/support/random_keys.h"

namespace zorp::test {
namespace {

TEST(AddressRandomKeys, EndAsTheProgramEndsAndLeaveReadableFiles) {
  KeyMix mix;
  mix.openings = {"", kOpenAcme, kOpenAcme + "A", kOpenAcme + "C", kOpenAcme + "L"};
  mix.ownLetters = "ACDELOPBUX/";
  mix.words = {"ACME\r", "BAKER\r", "JONES\r", "SMITH\r", "NEWCO\r", "1 MAIN ST\r", "RE BILL\r",
               "100\r", "-5.25\r"};
  mix.length = 250;
  expectRandomKeysBreakNothing<AddressProgram>(mix, 40, [](TestBench& bench) {
    bench.drives.setDataDrive('B');
    writeClients(bench, {{"BAKER"}, {"JONES", 0, 12.5}, {"SMITH", 2}});
  });
}

}  // namespace
}  // namespace zorp::test
