// Property: random keys never break ZORPSORT: every run on a small practice ends as
// the program ends (its own end, a hand-off, or the keys used up), and the
// practice's files read back whole afterwards.

#include "datafiles/name_file.h"
#include "frame/drive.h"
#include "sort/name_file_sort.h"
#include "tests/support/name_fixtures.h"
#include "tests/support/random_keys.h"

namespace zorp::test {
namespace {

TEST(SortRandomKeys, EndAsTheProgramEndsAndLeaveReadableFiles) {
  KeyMix mix;
  mix.ownLetters = "YNX";
  mix.length = 60;
  expectRandomKeysBreakNothing<NameFileSort>(mix, 40, [](TestBench& bench) {
    bench.drives.setDataDrive('B');
    writeNameFile(bench.files, {"SMITH", "BAKER", std::string(kDeletedMark), "JONES", "ADAMS"});
    writeHandOff(bench.files, HandOff{"ACME", 1});
  });
}

}  // namespace
}  // namespace zorp::test
