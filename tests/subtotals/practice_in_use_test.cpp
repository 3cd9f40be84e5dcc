// ZORPSUB and a practice another program has open: the notice at column 15
// and the name asked again; nothing of the practice is shown or written.
#include "datafiles/practice_lock.h"
#include "frame/screen_texts.h"
#include "tests/subtotals/zorpsub_fixture.h"

namespace zorp::test {
namespace {

TEST_F(ZorpsubTest, PracticeInUseGivesTheNoticeAndTheNameAgain) {
  writeCategories({Category{"FEES", 0.5, "+ TAX"}});
  writeListing();
  const std::string categories = file("ACME.TOT");
  PracticeLock other;
  ASSERT_TRUE(other.takePractice(*bench.posix, "B", "ACME"));
  expectExit(run("D" "ACME\r" "\r" "X"));
  EXPECT_TRUE(bench.saw(std::string(14, ' ') + kPracticeInUseNotice)) << bench.console.screen().dump();
  EXPECT_EQ(file("ACME.TOT"), categories);
}

}  // namespace
}  // namespace zorp::test
