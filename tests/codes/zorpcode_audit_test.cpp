// ZORPCODE scenarios: Delete in the key input, "?" as a code, the listing
// menu's V and ignored keys, headings saved before a second visit, entry
// numbers, and commas and quotes inside the change dialogue.
#include "tests/codes/code_scenario.h"

namespace zorp::test {
namespace {

using CodeAudit = CodeScenario;

constexpr const char* kListingMenuLine = "              RETURN  To CONTINUE Listing";

std::string lines(const std::vector<std::string>& texts) {
  std::string bytes;
  for (const std::string& text : texts) bytes += text + "\r\n";
  return bytes + "\x1a";
}

TEST_F(CodeAudit, DeleteForgetsKeysLikeBackspace) {
  // "L" Delete starts over; "LT" Delete keeps "L", so "TR" completes LTR.
  expectExit(run("SACME\r" "L\x7f" "LT\x7f" "TR" "DESC\r1\r\r1P" "///XX"));
  EXPECT_EQ(loadCodeTable(*bench.posix, "B", "ACME", '0')[0].code, "LTR");
  EXPECT_EQ(count(kNotAcceptable), 0);
}

TEST_F(CodeAudit, QuestionMarkAsTheCodeShowsTheListAndIsStored) {
  expectExit(run("SACME\r?DESC\r1\r\r1P///XX"));
  EXPECT_TRUE(bench.saw("              Subtotal Categories Before Proceeding."));
  EXPECT_EQ(loadCodeTable(*bench.posix, "B", "ACME", '0')[0].code, "?");
}

TEST_F(CodeAudit, ListingMenuIgnoresOtherKeysAndViewsFromTheStart) {
  writeTable('0', sampleTable());
  // Q is ignored without a redraw; V lists entries 1 to 13 again.
  expectExit(run("DACME\r0" "Q" "V" "XX"));
  EXPECT_EQ(count(kListingMenuLine), 2);
  EXPECT_EQ(count("        HERE'S WHAT YOU CHOSE:"), 2);
  EXPECT_EQ(count("( 1)    LTR   LETTERS SENT                     $45.00     1.00    6P"), 2);
  EXPECT_EQ(file("ACME0.CDE"), sampleRateFile());
}

TEST_F(CodeAudit, HeadingsOfAnEarlierVisitAreSavedBeforeTheNext) {
  writeTable('0', sampleTable());
  // First visit sets the headings up; the second finds them in ".MG1" and
  // goes straight to the change loop (a second set-up would take the last
  // keys as a heading reply and the script would run dry).
  expectExit(run("DACME\r0M" "SALES\r\r\r\r\r\r\r\r\r\r" "X" "X" "M" "X" "X" "XX"));
  std::vector<std::string> headings(kHeadingCount, kAvailableHeading);
  headings[0] = "SALES";
  EXPECT_EQ(file("ACME.MG1"), lines(headings));
  EXPECT_EQ(count("               1    SALES"), 3);  // the second opening and two assignments
}

TEST_F(CodeAudit, EntryNumbersInTheChangeDialogue) {
  writeTable('0', sampleTable());
  // At entry 1: 70 refused (entry 1 stays), Q ignored, then 3 opens entry 3;
  // its factor takes 100000 (no range test in the change dialogue).
  expectExit(run("CACME\r01\r" "70" "Q" "D" "ONE\r" "3\r" "V100000\r" "XX"));
  EXPECT_EQ(count(kNotAcceptable), 1);
  CodeTable table = loadCodeTable(*bench.posix, "B", "ACME", '0');
  EXPECT_EQ(table[0].description, "ONE");
  EXPECT_EQ(table[2].factor, "100000");
  EXPECT_TRUE(bench.saw("# 3  | Code: ||| | Rate: 0 | Conversion Factor: 100000"));
}

TEST_F(CodeAudit, CommasAndQuotesAreRefusedInTheChangeDialogue) {
  writeTable('0', sampleTable());
  // Code "A," starts over, then XYZ; rate and factor with a comma or a quote
  // are asked again.
  expectExit(run("CACME\r01\r" "CA,XYZ" "R4,5\r4\"5\r45\r" "V6,0\r6\"\r60\r" "XX"));
  EXPECT_EQ(count(kNotAcceptable), 5);
  CodeEntry entry = loadCodeTable(*bench.posix, "B", "ACME", '0')[0];
  EXPECT_EQ(entry.code, "XYZ");
  EXPECT_EQ(entry.rate, "45");
  EXPECT_EQ(entry.factor, "60");
}

}  // namespace
}  // namespace zorp::test
