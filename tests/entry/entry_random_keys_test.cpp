// Property: random keys never break ZORPIN: every run on a small practice ends as
// the program ends (its own end, a hand-off, or the keys used up), and the
// practice's files read back whole afterwards.

#include "entry/entry_program.h"
#include "datafiles/period_dates.h"
#include "tests/support/bill_fixture.h"
#include "tests/support/entry_practice.h"
#include "tests/support/random_keys.h"

namespace zorp::test {
namespace {

KeyMix entryKeys() {
  KeyMix mix;
  mix.openings = {"", "\rACME\r", "\rACME\rNNBJAN84\r8-1-83\r8-31-83\r",
                  "\rACME\rNNBJAN84\r8-1-83\r8-31-83\rBAKER\r", "\rACME\rNYJAN84\rB",
                  "\rACME\rNYJAN84\rBBAKER\r"};
  mix.ownLetters = "ABCDEFNSUYX/";
  mix.words = {"ACME\r", "BAKER\r", "JONES\r", "SMITH\r", "NEWCO\r", "JAN84\r", "8-1-83\r",
               "LTR\r", "PY/\r", "MIN\r", "FEE\r", "12.5\r", "-3\r", "99999999\r"};
  mix.length = 250;
  return mix;
}

TEST(EntryRandomKeys, EndAsTheProgramEndsAndLeaveReadableFiles) {
  expectRandomKeysBreakNothing<EntryProgram>(entryKeys(), 40, [](TestBench& bench) {
    bench.drives.setDataDrive('B');
    writeEntryPractice(bench.files, {"BAKER", "JONES", "SMITH"});
    // An old bill file to go on with: two entries, one with a narrative.
    bench.drives.write('B', "JAN84.BIL", billFile({{2, "BAKER", 1, 2, "08-02-83", 2, 80},
                                                   {3, "JONES", 2, 0, "08-03-83", -50, -50}}));
    bench.drives.write('B', "JAN84.DSC", narrativeFile({"LETTER TO THE BANK"}));
    storePeriodDates(bench.files, "B", "B:JAN84", {"8-1-83", "8-31-83"});
  });
}

// A practice with no files yet: the set-up dialogues.
TEST(EntryRandomKeys, EndAsTheProgramEndsOnAPracticeNotSetUp) {
  expectRandomKeysBreakNothing<EntryProgram>(entryKeys(), 40, [](TestBench& bench) {
    bench.drives.setDataDrive('B');
  });
}

}  // namespace
}  // namespace zorp::test
