// Property: random keys never break ZORPIN: every run on a small practice ends as
// the program ends (its own end, a hand-off, or the keys used up), and the
// practice's files read back whole afterwards.

#include "entry/entry_program.h"
#include "tests/support/entry_practice.h"
#include "tests/support/random_keys.h"

namespace zorp::test {
namespace {

TEST(EntryRandomKeys, EndAsTheProgramEndsAndLeaveReadableFiles) {
  KeyMix mix;
  mix.openings = {"", "\rACME\r", "\rACME\rNNBJAN84\r8-1-83\r8-31-83\r",
                  "\rACME\rNNBJAN84\r8-1-83\r8-31-83\rBAKER\r", "\rACME\rNYJAN84\rB"};
  mix.ownLetters = "ABCDEFNSUYX/";
  mix.words = {"ACME\r", "BAKER\r", "JONES\r", "SMITH\r", "NEWCO\r", "JAN84\r", "8-1-83\r",
               "LTR\r", "PY/\r", "MIN\r", "FEE\r", "12.5\r", "-3\r", "99999999\r"};
  mix.length = 250;
  expectRandomKeysBreakNothing<EntryProgram>(mix, 40, [](TestBench& bench) {
    bench.drives.setDataDrive('B');
    writeEntryPractice(bench.files, {"BAKER", "JONES", "SMITH"});
  });
}

}  // namespace
}  // namespace zorp::test
