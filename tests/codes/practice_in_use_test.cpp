// ZORPCODE and a practice another program has open: the notice at column 15
// and the name asked again, nothing read or written; once it is free the
// program goes on as usual.
#include "datafiles/practice_lock.h"
#include "frame/screen_texts.h"
#include "tests/codes/code_scenario.h"

namespace zorp::test {
namespace {

using CodePracticeInUse = CodeScenario;

TEST_F(CodePracticeInUse, NoticeAndTheNameAgainUntilThePracticeIsFree) {
  writeTable('0', sampleTable());
  const std::string rates = file("ACME0.CDE");
  PracticeLock other;
  ASSERT_TRUE(other.takePractice(*bench.posix, "B", "ACME"));
  expectExit(run("CACME\r\rX"));
  EXPECT_TRUE(bench.saw(std::string(14, ' ') + kPracticeInUseNotice)) << bench.console.screen().dump();
  EXPECT_EQ(count("Rate Version? -- 0 to 9?"), 0) << "nothing of the practice is opened";
  EXPECT_EQ(file("ACME0.CDE"), rates);

  other.release();
  bench.keys.type("CACME\r\r\rX");
  bench.run<CodeProgram>();
  EXPECT_GT(count("              Rate Version? -- 0 to 9?"), 0) << bench.console.screen().dump();
}

}  // namespace
}  // namespace zorp::test
