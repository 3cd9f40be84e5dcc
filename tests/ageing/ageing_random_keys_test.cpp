// Property: random keys never break ZORPAGE: every run on a small practice ends as
// the program ends (its own end, a hand-off, or the keys used up), and the
// practice's files read back whole afterwards.

#include "ageing/trial_balance.h"
#include "tests/support/practice.h"
#include "tests/support/random_keys.h"

namespace zorp::test {
namespace {

KeyMix ageingKeys() {
  KeyMix mix;
  mix.openings = {"", "\rACME\r", "\rACME\rX", "\rACME\rY"};
  mix.ownLetters = "YNX";
  mix.words = {"ACME\r", "12-31-86\r"};
  mix.length = 150;
  return mix;
}

TEST(AgeingRandomKeys, EndAsTheProgramEndsAndLeaveReadableFiles) {
  expectRandomKeysBreakNothing<AgeingTrialBalance>(ageingKeys(), 40, [](TestBench& bench) {
    PeriodDates dates{};
    dates[0] = {12, 31, 86};
    dates[3] = {11, 30, 86};
    Practice practice{1, dates, {}, 'S'};
    practice.clients.push_back({"BAKER", byColumns(1, {{{0, 150, 0}, {}, {}, {}}})});
    practice.clients.push_back({"JONES", byColumns(1, {{{20, 0, 5}, {0, 70, 0}, {}, {}}})});
    writePractice(bench, practice);
  });
}

// A practice with no files yet: the set-up dialogues.
TEST(AgeingRandomKeys, EndAsTheProgramEndsOnAPracticeNotSetUp) {
  expectRandomKeysBreakNothing<AgeingTrialBalance>(ageingKeys(), 40, [](TestBench& bench) {
    bench.drives.setDataDrive('B');
  });
}

}  // namespace
}  // namespace zorp::test
