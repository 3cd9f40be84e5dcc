// ZORPCODE scenarios: management report headings and their assignment.
#include "datafiles/report_headings.h"
#include "tests/codes/code_scenario.h"
#include "tests/support/fault_loop.h"

namespace zorp::test {
namespace {

class CodeHeadings : public CodeScenario {
 protected:
  void SetUp() override {
    CodeScenario::SetUp();
    writeTable('0', sampleTable());
  }
  static std::string lines(const std::vector<std::string>& texts) {
    std::string bytes;
    for (const std::string& text : texts) bytes += text + "\r\n";
    return bytes + "\x1a";
  }
  // The ".MG2" of 65 "0" lines with `text` in line `n`.
  static std::string assignments(int n = 0, const std::string& text = "") {
    std::vector<std::string> all(kCodeEntries, "0");
    if (n) all[n - 1] = text;
    return lines(all);
  }
};

TEST_F(CodeHeadings, FirstSetUpAndAssignmentOfHeadingA) {
  // Display, M: no ".MG1", so the headings are set up (SALES, then nine
  // empty replies); X to the assignment; RETURN four times to entry 5; A.
  expectExit(run("DACME\r0M" "SALES\r\r\r\r\r\r\r\r\r\r" "X" "\r\r\r\rA" "X" "XX"));
  std::vector<std::string> headings(kHeadingCount, kAvailableHeading);
  headings[0] = "SALES";
  EXPECT_EQ(file("ACME.MG1"), lines(headings));
  EXPECT_EQ(file("ACME.MG2"), assignments(5, " 10"));
  EXPECT_TRUE(bench.saw("              Entry:  A"));
  EXPECT_TRUE(bench.saw("              Heading # Is:  10"));
  EXPECT_GE(find("              ( 1 )  SALES"), 0);
  EXPECT_TRUE(bench.saw("               1    SALES"));
  EXPECT_TRUE(bench.saw("               A    | AVAILABLE |"));
  // The code table was only displayed: not saved.
  EXPECT_EQ(file("ACME0.CDE"), sampleRateFile());
  EXPECT_FALSE(exists("ACME.ABV"));
}

TEST_F(CodeHeadings, ChangeLoopAndNoHeadingKeyWithoutSave) {
  std::vector<std::string> headings(kHeadingCount, "H");
  bench.drives.write('B', "ACME.MG1", lines(headings));
  std::string mg2 = assignments(1, " 3");
  bench.drives.write('B', "ACME.MG2", mg2);
  // Z at entry 1 sets no heading in memory but marks nothing: nothing saved.
  expectExit(run("DACME\r0M" "X" "ZX" "XX"));
  EXPECT_TRUE(bench.saw("              Heading # For This Billing Code:   3"));
  EXPECT_EQ(file("ACME.MG2"), mg2);
  EXPECT_EQ(file("ACME.MG1"), lines(headings));
  // Changing heading A (typed as "a") and heading 2 writes ".MG1" only.
  bench.keys.type("DACME\r0M" "aTAXES\r" "2\r" "2FEES\r" "X" "X" "XX");
  expectExit(bench.run<CodeProgram>());
  headings[9] = "TAXES";
  headings[1] = "FEES";
  EXPECT_EQ(file("ACME.MG1"), lines(headings));
  EXPECT_EQ(file("ACME.MG2"), mg2);
  EXPECT_TRUE(bench.saw("              ( 10 )  Old Entry: H"));
}

TEST_F(CodeHeadings, PreviousAtEntryOneAndSpaceAtEntrySixtyFive) {
  expectExit(run("DACME\r0M" "\r\r\r\r\r\r\r\r\r\r" "X" "P7 X" "XX"));
  int last = find("              Billing Code # ( 65 )  | CODE AVAILABLE |");
  ASSERT_GE(last, 0);
  EXPECT_GT(find("              Billing Code # ( 1 )  LETTERS SENT", last), last);
  EXPECT_EQ(file("ACME.MG2"), assignments(65, " 7"));
}

TEST_F(CodeHeadings, MissingAssignmentsFileIsCreatedWithZeros) {
  std::vector<std::string> headings(kHeadingCount, "H");
  bench.drives.write('B', "ACME.MG1", lines(headings));
  expectExit(run("DACME\r0MXXXX"));
  EXPECT_EQ(file("ACME.MG2"), assignments());
  EXPECT_TRUE(bench.saw("              Heading # For This Billing Code:  NONE"));
}

TEST_F(CodeHeadings, ShortAssignmentsFileKeepsItsLines) {
  std::vector<std::string> headings(kHeadingCount, "H");
  bench.drives.write('B', "ACME.MG1", lines(headings));
  const std::string shortFile = lines({" 3", " 5", " 7"});
  bench.drives.write('B', "ACME.MG2", shortFile);
  // Looked at only: the file stays as it was.
  expectExit(run("DACME\r0M" "X" "X" "XX"));
  EXPECT_TRUE(bench.saw("              Heading # For This Billing Code:   3"));
  EXPECT_EQ(file("ACME.MG2"), shortFile);
  // Entry 2 changed: written whole, with the lines it held.
  bench.keys.type("DACME\r0M" "X" " 9X" "XX");
  expectExit(bench.run<CodeProgram>());
  std::vector<std::string> expected(kCodeEntries, "0");
  expected[0] = " 3";
  expected[1] = " 9";
  expected[2] = " 7";
  EXPECT_EQ(file("ACME.MG2"), lines(expected));
}

TEST_F(CodeHeadings, ShortHeadingsFileLeadsIntoTheSetUp) {
  bench.drives.write('B', "ACME.MG1", lines({"ONE", "TWO"}));
  expectExit(run("DACME\r0M" "A\rB\rC\rD\rE\rF\rG\rH\rI\rJ\r" "XXXX"));
  EXPECT_EQ(file("ACME.MG1"), lines({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}));
}

TEST_F(CodeHeadings, KeyNamingNoHeadingStoresZeroWhenAnotherChangeIsSaved) {
  std::vector<std::string> headings(kHeadingCount, "H");
  bench.drives.write('B', "ACME.MG1", lines(headings));
  bench.drives.write('B', "ACME.MG2", assignments(1, " 3"));
  expectExit(run("DACME\r0M" "X" "Z \x08" "5X" "XX"));
  std::vector<std::string> expected(kCodeEntries, "0");
  expected[0] = " 0";
  expected[1] = " 5";
  EXPECT_EQ(file("ACME.MG2"), lines(expected));
  EXPECT_GE(find("              --- Re-enter Heading #:"), 0);
}

TEST_F(CodeHeadings, AssignmentsOfOnePracticeDoNotCarryOverToTheNext) {
  saveCodeTable(*bench.posix, "B", "BETA", '0', sampleTable());
  std::string tenReplies(10, '\r');
  expectExit(run("DACME\r0M" + tenReplies + "X" "\r\r\r\rAX" "X"
                 "DBETA\r0M" + tenReplies + "X" "2X" "XX"));
  EXPECT_EQ(file("ACME.MG2"), assignments(5, " 10"));
  EXPECT_EQ(file("BETA.MG2"), assignments(1, " 2"));
}


// A save of changed headings and changed assignments, each file operation
// failing in turn: the two files stay together, both old or both new.
TEST(ReportHeadingFiles, EveryFailingOperationOfASaveLeavesBothOldOrBothNew) {
  const std::string oldHeadings = "OLD\r\n\x1a";
  const std::string oldAssignments = "0\r\n\x1a";
  FaultScenario scenario;
  scenario.prepare = [&](TestBench& bench) {
    bench.drives.write('B', "ACME.MG1", oldHeadings);
    bench.drives.write('B', "ACME.MG2", oldAssignments);
  };
  scenario.run = runs([](TestBench& bench) {
    ReportHeadings state;
    state.headings.fill("NEW");
    state.assignments.fill(" 1");
    state.headingsChanged = state.assignmentsChanged = true;
    saveReportHeadings(bench.files, "B:ACME.MG1", "B:ACME.MG2", state);
  });
  scenario.reaction = Reaction::toCaller();
  scenario.check = [&](TestBench& bench, const FaultRun&) {
    EXPECT_EQ(bench.drives.read('B', "ACME.MG1") == oldHeadings,
              bench.drives.read('B', "ACME.MG2") == oldAssignments);
  };
  // The assignments file's writes are failed too.
  EXPECT_GT(failEachOperationInTurn(scenario), 2 * (kHeadingCount + 1));
}

}  // namespace
}  // namespace zorp::test
