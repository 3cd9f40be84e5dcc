// Property: random keys never break ZORPCODE: every run on a small practice ends as
// the program ends (its own end, a hand-off, or the keys used up), and the
// practice's files read back whole afterwards.

#include "codes/code_program.h"
#include "tests/support/code_fixtures.h"
#include "tests/support/random_keys.h"

namespace zorp::test {
namespace {

KeyMix codeKeys() {
  KeyMix mix;
  mix.openings = {"", "\rACME\r", "\rACME\rC", "\rACME\rD", "\rACME\rV", "\rNEWCO\r"};
  mix.ownLetters = "CDRSVX";
  mix.words = {"ACME\r", "LTR\r", "PY/\r", "45.00\r", "LETTERS\r", "60\r", "6P\r", "12\r", "65\r"};
  mix.length = 250;
  return mix;
}

TEST(CodeRandomKeys, EndAsTheProgramEndsAndLeaveReadableFiles) {
  expectRandomKeysBreakNothing<CodeProgram>(codeKeys(), 40, [](TestBench& bench) {
    bench.drives.setDataDrive('B');
    saveCodeTable(*bench.posix, "B", "ACME", '0', sampleTable());
  });
}

// A practice with no files yet: the set-up dialogues.
TEST(CodeRandomKeys, EndAsTheProgramEndsOnAPracticeNotSetUp) {
  expectRandomKeysBreakNothing<CodeProgram>(codeKeys(), 40, [](TestBench& bench) {
    bench.drives.setDataDrive('B');
  });
}

}  // namespace
}  // namespace zorp::test
