// ZORPCODE: a rate or factor too large for any real is refused and asked
// again, in the set-up and in the change dialogue; the typed work stays.
#include "tests/codes/code_scenario.h"

namespace zorp::test {
namespace {

using CodeTypedNumber = CodeScenario;

TEST_F(CodeTypedNumber, HugeRateAndFactorAreRefusedInTheSetUp) {
  // Rate 1E400 refused, then 45; factor -1D999 refused, then 60.
  expectExit(run("SACME\rLTRLETTERS\r1E400\r45\r-1D999\r60\r6P///XX"));
  EXPECT_EQ(count(kNotAcceptable), 2);
  CodeEntry entry = loadCodeTable(*bench.posix, "B", "ACME", '0')[0];
  EXPECT_EQ(entry.rate, "45");
  EXPECT_EQ(entry.factor, "60");
}

TEST_F(CodeTypedNumber, HugeRateAndFactorAreRefusedInTheChangeDialogue) {
  writeTable('0', sampleTable());
  expectExit(run("CACME\r01\r" "R1E400\r45\r" "V1E400\r60\r" "XX"));
  EXPECT_EQ(count(kNotAcceptable), 2);
  CodeEntry entry = loadCodeTable(*bench.posix, "B", "ACME", '0')[0];
  EXPECT_EQ(entry.rate, "45");
  EXPECT_EQ(entry.factor, "60");
}

}  // namespace
}  // namespace zorp::test
