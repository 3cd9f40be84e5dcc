// ZORPCODE scenarios: a RETURN typed into a key input or after the first
// digit of an entry number is echoed like every other key, so it ends the
// row it was typed on before the refusal is written.
#include "tests/codes/code_scenario.h"

namespace zorp::test {
namespace {

std::string row(const TestBench& bench, int n) {
  std::string text = bench.console.screen().rowText(n);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

using KeyEcho = CodeScenario;

TEST_F(KeyEcho, ReturnInTheCodeInputEndsItsRow) {
  // Rows 1-3 blank, 4 and 5 the question, 6 blank, 7 the key input.
  run("SACME\r\r");
  EXPECT_EQ(row(bench, 4), "( 1 )  What's The CODE Abbreviation (3 Letters)?  ///  When Done");
  EXPECT_EQ(row(bench, 7), "");
  EXPECT_EQ(row(bench, 8), "");
  EXPECT_EQ(row(bench, 9), "              *** NOT ACCEPTABLE ***");
  EXPECT_EQ(row(bench, 10), "");
  EXPECT_EQ(bench.console.screen().row(), 11);  // the fresh input
}

TEST_F(KeyEcho, ReturnAfterTheDigitZeroIsEchoedWithItsLineEnd) {
  writeTable('0', sampleTable());
  // The listing menu fills rows 1 to 7; "0" at row 8, then RETURN echoed and
  // the line end: the refusal follows an empty row.
  run("CACME\r00\r");
  EXPECT_EQ(row(bench, 2), "              RETURN  To CONTINUE Listing");
  EXPECT_EQ(row(bench, 8), "              0");
  EXPECT_EQ(row(bench, 9), "");
  EXPECT_EQ(row(bench, 10), "");
  EXPECT_EQ(row(bench, 11), "              *** NOT ACCEPTABLE ***");
  EXPECT_EQ(row(bench, 13), "              New Entry:");
}

}  // namespace
}  // namespace zorp::test
