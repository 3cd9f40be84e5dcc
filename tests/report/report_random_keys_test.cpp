// Property: random keys never break ZORPRPTP: every run on a small practice ends as
// the program ends (its own end, a hand-off, or the keys used up), and the
// practice's files read back whole afterwards.

#include "report/report_program.h"
#include "tests/report/report_practice.h"
#include "tests/support/random_keys.h"

namespace zorp::test {
namespace {

KeyMix reportKeys() {
  KeyMix mix;
  mix.openings = {"", toFunctionMenu(), toFunctionMenu() + "B", toFunctionMenu() + "P",
                  toFunctionMenu() + "N"};
  mix.ownLetters = "ABCNOPSTX/";
  mix.words = {"ACME\r", "SEP83\r", "BAKER\r", "9-30-83\r", "10-31-83\r", "INVOICE\r"};
  mix.length = 250;
  return mix;
}

TEST(ReportRandomKeys, EndAsTheProgramEndsAndLeaveReadableFiles) {
  expectRandomKeysBreakNothing<ReportProgram>(reportKeys(), 40, [](TestBench& bench) {
    writeReportPractice(bench);
  });
}

// A practice with no files yet: the set-up dialogues.
TEST(ReportRandomKeys, EndAsTheProgramEndsOnAPracticeNotSetUp) {
  expectRandomKeysBreakNothing<ReportProgram>(reportKeys(), 40, [](TestBench& bench) {
    bench.drives.setDataDrive('B');
  });
}

}  // namespace
}  // namespace zorp::test
