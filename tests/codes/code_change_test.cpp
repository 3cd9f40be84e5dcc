// ZORPCODE scenarios: display, rate versions, the listing, entry numbers,
// the change dialogue and leaving with or without a save.
#include "tests/codes/code_scenario.h"

namespace zorp::test {
namespace {

class CodeChange : public CodeScenario {
 protected:
  void SetUp() override {
    CodeScenario::SetUp();
    writeTable('0', sampleTable());
  }
  CodeTable stored(char version = '0') {
    return loadCodeTable(*bench.posix, "B", "ACME", version);
  }
};

TEST_F(CodeChange, DisplayWithoutOpeningAnEntryWritesNothing) {
  expectExit(run("DACME\r0XX"));
  EXPECT_TRUE(bench.saw("              Rate Version? -- 0 to 9?"));
  EXPECT_TRUE(bench.saw("LINE #  CODE  DESCRIPTION                       RATE     CONV.    SUBTOT"));
  EXPECT_TRUE(bench.saw("( 1)    LTR   LETTERS SENT                     $45.00     1.00    6P"));
  EXPECT_TRUE(bench.saw("(13)    |||   | CODE AVAILABLE |                $0.00     1.00    *"));
  EXPECT_FALSE(bench.saw("(14)    |||   | CODE AVAILABLE |                $0.00     1.00    *"));
  EXPECT_EQ(file("ACME0.CDE"), sampleRateFile());
  EXPECT_EQ(file("ACME.TBL"), sampleTableFile());
  EXPECT_FALSE(exists("ACME.ABV"));
}

TEST_F(CodeChange, OpeningAnEntryAndLeavingItUnchangedStillSaves) {
  expectExit(run("CACME\r06\rXX"));
  EXPECT_TRUE(bench.saw("# 6  | Code: ||| | Rate: 0 | Conversion Factor: 1"));
  EXPECT_TRUE(bench.saw("Description: | CODE AVAILABLE | | Subtotal Cat: *"));
  EXPECT_TRUE(exists("ACME.ABV"));
  EXPECT_TRUE(exists("ACME.HED"));
  EXPECT_TRUE(bench.saw("              OK, DONE---"));
  // Read back, the skipped factor " 1" of entry 1 is saved as "1".
  EXPECT_NE(file("ACME.TBL").find("LETTERS SENT\r\n1\r\n6P\r\n 1\r\n"), std::string::npos);
}

TEST_F(CodeChange, ListingGoesRoundAfterEntrySixtyFive) {
  expectExit(run("DACME\r0\r\r\r\r\rX" "X"));
  int last = find("(65)");
  ASSERT_GE(last, 0);
  int again = find("( 1)", last);
  EXPECT_GT(again, last);
  EXPECT_EQ(count("              RETURN  To CONTINUE Listing"), 6);
}

TEST_F(CodeChange, VersionQuestion) {
  expectExit(run("DACME\r7X"));
  EXPECT_TRUE(bench.saw("              B:ACME7 NOT FOUND ***"));
  EXPECT_TRUE(bench.saw("              YOUR FILES ARE:"));
  EXPECT_TRUE(bench.saw("               ACME0   .CDE"));
  EXPECT_TRUE(bench.saw("    *** PRESS 'S' TO SET UP A NEW LIST OF CATEGORIES ***"));
  bench.keys.type("DACME\raXX");
  expectExit(bench.run<CodeProgram>());
  EXPECT_TRUE(bench.saw("( 1)    LTR   LETTERS SENT                     $45.00     1.00    6P"));
}

TEST_F(CodeChange, ReturnAtTheVersionAsksForTheNameAgain) {
  expectExit(run("DACME\r\rACME\r0XX"));
  EXPECT_EQ(count("              Rate Version? -- 0 to 9?"), 2);
}

TEST_F(CodeChange, DisplayWithoutAnyRateFile) {
  std::filesystem::remove(bench.drives.file('B', "ACME0.CDE"));
  expectExit(run("DACME\rX"));
  EXPECT_FALSE(bench.saw("              Rate Version? -- 0 to 9?"));
  EXPECT_TRUE(bench.saw("              B:ACME0 NOT FOUND ***"));
  EXPECT_TRUE(bench.saw("***  THERE ARE NO .CDE FILES ON THAT DISK ***"));
}

TEST_F(CodeChange, EntryNumbers) {
  expectExit(run("CACME\r0" "66" "0\r" "6Z" "6\rXX"));
  EXPECT_EQ(count(kNotAcceptable), 2);
  EXPECT_TRUE(bench.saw("              *** Ignored ***"));
  EXPECT_TRUE(bench.saw("# 6  | Code: ||| | Rate: 0 | Conversion Factor: 1"));
  EXPECT_GE(find("              New Entry: "), 0);
}

TEST_F(CodeChange, ReturnInTheCodeLeavesItUnchanged) {
  expectExit(run("CACME\r01\rC\rXX"));
  EXPECT_EQ(count(kNotAcceptable), 1);
  EXPECT_TRUE(bench.saw("              CODE ENTRY"));
  EXPECT_TRUE(bench.saw("              For Line #  1  ?"));
  EXPECT_EQ(stored()[0].code, "LTR");
}

TEST_F(CodeChange, FieldsAndTheirChecks) {
  std::string keys = "CACME\r03\r";
  keys += "Cabc";                             // code, upper-cased
  keys += "S0PXB9b";                          // two refused, then 9B
  keys += "RA5\r100000\r-100000\r-99999.99\r";  // three refused
  keys += "V0\r.5\r";                         // 0 refused
  keys += "D" + std::string(31, 'X') + "\rNEW, TEXT\rNEW TEXT\r";
  keys += "R\r";                              // empty: unchanged
  expectExit(run(keys + "XX"));
  EXPECT_EQ(count(kNotAcceptable), 7);
  EXPECT_EQ(count("                            *** TOO LONG ***"), 1);
  CodeEntry entry = stored()[2];
  EXPECT_EQ(entry.code, "ABC");
  EXPECT_EQ(entry.subtotal, "9B");
  EXPECT_EQ(entry.rate, "-99999.99");
  EXPECT_EQ(entry.factor, ".5");
  EXPECT_EQ(entry.description, "NEW TEXT");
}

TEST_F(CodeChange, ReturnInTheChangeDialogueListsFromTheEntry) {
  expectExit(run("CACME\r040\rXX"));
  int shown = find("# 40  | Code:");
  ASSERT_GE(shown, 0);
  int line = find("(40)", shown);
  EXPECT_GT(line, shown);
  EXPECT_GT(find("(52)", line), line);
  EXPECT_EQ(find("(53)", line), -1);
}

TEST_F(CodeChange, DescriptionChangedUnderVersionThreeIsNotStored) {
  CodeTable three = sampleTable();
  three[0].rate = "60";
  writeTable('3', three);
  std::string before = file("ACME3.CDE");
  expectExit(run("CACME\r31\rDNEW DESC\rR75\r\rXX"));
  EXPECT_TRUE(bench.saw("( 1)    LTR   NEW DESC                         $75.00     1.00    6P"));
  EXPECT_EQ(file("ACME.TBL"), sampleTableFile());
  EXPECT_EQ(file("ACME0.CDE"), sampleRateFile());
  EXPECT_EQ(stored('3')[0].rate, "75");
  EXPECT_FALSE(exists("ACME.ABV"));
  EXPECT_FALSE(bench.saw("              OK, DONE---"));
}

// ZORPCODE scenarios: Delete in the key input, "?" as a code, the listing
// menu's V and ignored keys, headings saved before a second visit, entry
// numbers, and commas and quotes inside the change dialogue.

using CodeDialogues = CodeScenario;

constexpr const char* kListingMenuLine = "              RETURN  To CONTINUE Listing";

std::string lines(const std::vector<std::string>& texts) {
  std::string bytes;
  for (const std::string& text : texts) bytes += text + "\r\n";
  return bytes + "\x1a";
}

TEST_F(CodeDialogues, DeleteForgetsKeysLikeBackspace) {
  // "L" Delete starts over; "LT" Delete keeps "L", so "TR" completes LTR.
  expectExit(run("SACME\r" "L\x7f" "LT\x7f" "TR" "DESC\r1\r\r1P" "///XX"));
  EXPECT_EQ(loadCodeTable(*bench.posix, "B", "ACME", '0')[0].code, "LTR");
  EXPECT_EQ(count(kNotAcceptable), 0);
}

TEST_F(CodeDialogues, QuestionMarkAsTheCodeShowsTheListAndIsStored) {
  expectExit(run("SACME\r?DESC\r1\r\r1P///XX"));
  EXPECT_TRUE(bench.saw("              Subtotal Categories Before Proceeding."));
  EXPECT_EQ(loadCodeTable(*bench.posix, "B", "ACME", '0')[0].code, "?");
}

TEST_F(CodeDialogues, ListingMenuIgnoresOtherKeysAndViewsFromTheStart) {
  writeTable('0', sampleTable());
  // Q is ignored without a redraw; V lists entries 1 to 13 again.
  expectExit(run("DACME\r0" "Q" "V" "XX"));
  EXPECT_EQ(count(kListingMenuLine), 2);
  EXPECT_EQ(count("        HERE'S WHAT YOU CHOSE:"), 2);
  EXPECT_EQ(count("( 1)    LTR   LETTERS SENT                     $45.00     1.00    6P"), 2);
  EXPECT_EQ(file("ACME0.CDE"), sampleRateFile());
}

TEST_F(CodeDialogues, HeadingsOfAnEarlierVisitAreSavedBeforeTheNext) {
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

TEST_F(CodeDialogues, EntryNumbersInTheChangeDialogue) {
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

TEST_F(CodeDialogues, CommasAndQuotesAreRefusedInTheChangeDialogue) {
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
