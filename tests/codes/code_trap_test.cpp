// ZORPCODE scenarios: the error trap, a missing main menu program and saves
// of the code table and of the report headings with each file operation failing.
#include "tests/support/practice.h"
#include "tests/codes/code_scenario.h"
#include "tests/support/fault_loop.h"

namespace zorp::test {
namespace {

class CodeTrap : public CodeScenario {
 protected:
  // The ".MG1" of ten headings "H" and the ".MG2" of 65 assignments "0",
  // without their end marks.
  static std::string sameLines(const std::string& line, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += line + "\r\n";
    return bytes;
  }
  const std::string mg1 = sameLines("H", kHeadingCount);
  const std::string mg2 = sameLines("0", kCodeEntries);
  void writeHeadingFiles() {
    bench.drives.write('B', "ACME.MG1", mg1 + "\x1a");
    bench.drives.write('B', "ACME.MG2", mg2 + "\x1a");
  }
};

TEST_F(CodeTrap, MissingDriveFile) {
  std::filesystem::remove(bench.drives.file("DISKDRVE"));
  expectExit(run("X"));
  EXPECT_TRUE(bench.saw("*** I CAN'T FIND YOUR DISK DRIVE FILE.  I MUST HAVE IT!***"));
  EXPECT_TRUE(bench.saw("              D  To DISPLAY Your Billing Codes & Rates"));
  EXPECT_FALSE(bench.saw("              THIS IS THE FILE TO SET THE BILLING CODES"));
}

TEST_F(CodeTrap, MainMenuProgram) {
  bench.launcher.programs.erase("ZORP");
  expectExit(run("MX"));
  EXPECT_TRUE(bench.saw("              THIS IS THE FILE TO SET THE BILLING CODES"));
  EXPECT_TRUE(bench.saw("              *** THAT PROGRAM NOT ON THIS DISK ***"));
  bench.launcher.programs.insert("ZORP");
  bench.keys.type("m");
  EXPECT_EQ(bench.run<CodeProgram>().next, "ZORP");
}

TEST_F(CodeTrap, ShortRateFileIsReportedAndNothingWritten) {
  writeTable('0', sampleTable());
  bench.drives.write('B', "ACME0.CDE", "LTR\r\n45\r\n\x1a");
  expectExit(run("CACME\r0X"));
  EXPECT_TRUE(bench.saw("              *** ERROR # 62  AT LINE #  410  ***"));
  EXPECT_EQ(file("ACME0.CDE"), "LTR\r\n45\r\n\x1a");
  EXPECT_EQ(file("ACME.TBL"), sampleTableFile());
}

TEST_F(CodeTrap, MissingCodeTableFile) {
  writeTable('0', sampleTable());
  std::filesystem::remove(bench.drives.file('B', "ACME.TBL"));
  expectExit(run("DACME\r0X"));
  EXPECT_TRUE(bench.saw("              *** THAT PROGRAM NOT ON THIS DISK ***"));
  EXPECT_FALSE(exists("ACME.TBL"));
}

// Leaving with headings and a changed table: a heading save that fails is
// reported, and the code table is saved all the same.
TEST_F(CodeTrap, FailedHeadingSaveStillSavesTheCodeTable) {
  writeTable('0', sampleTable());
  writeHeadingFiles();
  bench.files.failRename();  // the first replace: ".MG1" as the listing is left
  expectExit(run("CACME\r0" "01" "R75\r" "\r" "M" "1NEW\r" "X" "X" "X" "X"));
  EXPECT_TRUE(bench.saw("              *** ERROR # 57  AT LINE #  1010  ***"))
      << bench.console.screen().dump();
  EXPECT_EQ(loadCodeTable(*bench.posix, "B", "ACME", '0')[0].rate, "75");
  EXPECT_EQ(file("ACME.MG1"), mg1 + "\x1a");
}

// A failure in the headings reached from the listing menu is reported and
// the listing menu follows: the changed code table is saved on leaving.
TEST_F(CodeTrap, FailedHeadingSaveAtASecondVisitKeepsTheCodeTable) {
  writeTable('0', sampleTable());
  writeHeadingFiles();
  bench.files.failRename();  // the first replace: ".MG1" as the second visit opens
  expectExit(run("CACME\r0" "01" "R75\r" "\r" "M" "1NEW\r" "X" "X" "M" "X" "X"));
  EXPECT_TRUE(bench.saw("              *** ERROR # 57  AT LINE #  1010  ***"))
      << bench.console.screen().dump();
  EXPECT_TRUE(bench.saw("              OK, DONE---"));
  EXPECT_EQ(loadCodeTable(*bench.posix, "B", "ACME", '0')[0].rate, "75");
  EXPECT_EQ(file("ACME.MG1"), "NEW\r\n" + mg1.substr(3) + "\x1a");
}

// The renames of a code table save fail twice (the save and its retry at
// once), so its journal stays; a second change in the same run starts from
// the first (the name is asked again, and taking the practice finishes the
// journal), and the next program's open puts nothing over the second.
TEST_F(CodeTrap, ASaveAfterACodeTableSaveLeftToItsJournalStandsAfterTheNextOpen) {
  writeTable('0', sampleTable());
  bench.files.failJointSaveRenames();
  expectExit(run("CACME\r0" "01" "R75\r" "X" "CACME\r0" "02" "DFEES PAID\r" "X" "X"));
  EXPECT_EQ(bench.files.failures(), 2);
  EXPECT_TRUE(bench.saw("              *** ERROR # 57  AT LINE #  900  ***"));
  EXPECT_TRUE(bench.saw("              OK, DONE---"));
  ASSERT_TRUE(takeAsTheNextProgram(bench));
  EXPECT_FALSE(exists("ACME.TBL~SAVE"));
  CodeTable expected = sampleTable();
  expected[0].rate = "75";
  expected[1].description = "FEES PAID";
  EXPECT_EQ(file("ACME0.CDE"), "LTR\r\n75\r\nPY/\r\n1\r\n" + availableRateLines(3) + "\x1a");
  const CodeTable saved = loadCodeTable(*bench.posix, "B", "ACME", '0');
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(saved[n - 1].rate, expected[n - 1].rate) << n;
    EXPECT_EQ(saved[n - 1].description, expected[n - 1].description) << n;
  }
}

// A journal that cannot be finished when the name is given next either: the
// error line of the name and the function menu, where the operator goes on;
// the next name finishes it, and the change made then stands.
TEST_F(CodeTrap, AJournalThatCannotBeFinishedAtTheNextNameGivesTheErrorLineAndTheMenu) {
  writeTable('0', sampleTable());
  bench.files.failJointSaveRenames(1);
  expectExit(run("CACME\r0" "01" "R75\r" "X" "CACME\r" "CACME\r0" "02" "R2\r" "X" "X"));
  EXPECT_EQ(bench.files.failures(), 3);
  EXPECT_TRUE(bench.saw("              *** ERROR # 57  AT LINE #  900  ***"));
  EXPECT_TRUE(bench.saw("              *** ERROR # 57  AT LINE #  300  ***"));
  EXPECT_TRUE(bench.saw("              OK, DONE---"));
  ASSERT_TRUE(takeAsTheNextProgram(bench));
  EXPECT_FALSE(exists("ACME.TBL~SAVE"));
  EXPECT_EQ(file("ACME0.CDE"), "LTR\r\n75\r\nPY/\r\n2\r\n" + availableRateLines(3) + "\x1a");
  const CodeTable saved = loadCodeTable(*bench.posix, "B", "ACME", '0');
  EXPECT_EQ(saved[1].description, "PAYMENT RECEIVED");
  EXPECT_EQ(saved[1].rate, "2");
}

// The same for a save of the headings with their assignments, at the second
// visit of the headings: the listing menu follows in the same run, the next
// visit saves both again (finishing the journal first) and a change of the
// headings alone after it stands after the next program's open.
TEST_F(CodeTrap, AHeadingSaveAfterOneLeftToItsJournalStandsAfterTheNextOpen) {
  writeTable('0', sampleTable());
  writeHeadingFiles();
  bench.files.failJointSaveRenames();
  expectExit(run("DACME\r0" "M" "1NEW\r" "X" "3" "X" "M" "M" "2SECOND\r" "X" "X" "X" "X"));
  EXPECT_EQ(bench.files.failures(), 2);
  EXPECT_TRUE(bench.saw("              *** ERROR # 57  AT LINE #  1010  ***"));
  EXPECT_TRUE(bench.saw("              Heading # For This Billing Code:   3"));
  ASSERT_TRUE(takeAsTheNextProgram(bench));
  EXPECT_FALSE(exists("ACME.MG1~SAVE"));
  EXPECT_EQ(file("ACME.MG1"), "NEW\r\nSECOND\r\n" + mg1.substr(6) + "\x1a");
  EXPECT_EQ(file("ACME.MG2"), " 3\r\n" + mg2.substr(3) + "\x1a");
}

// ZORPCODE over the sample table typing `keys`, each file operation failing in
// turn: the error line and the function menu, where X ends the program.
FaultScenario codeFaults(const std::string& keys,
                         const std::function<void(TestBench&)>& more = nullptr) {
  FaultScenario scenario;
  scenario.prepare = [keys, more](TestBench& bench) {
    bench.drives.setDataDrive('B');
    saveCodeTable(*bench.posix, "B", "ACME", '0', sampleTable());
    if (more) more(bench);
    bench.keys.type(keys);
  };
  scenario.run = runs<CodeProgram>();
  scenario.keysAfterFailure = "\rXXXX";
  scenario.reaction = {"*** ERROR # 57  AT LINE #", ProgramEnd{"", 0}};
  scenario.end = ProgramEnd{"", 0};
  scenario.reactionTo = [](const FaultRun& run) -> std::optional<Reaction> {
    if (run.on("DISKDRVE")) return Reaction{"*** I CAN'T FIND YOUR DISK DRIVE FILE.", std::nullopt};
    // The existence test of the rates passes a failure to the load, which opens
    // them again, without the version question; rates that cannot be read are missing.
    if (run.operation == "open B:ACME0.CDE" && run.time == 1) return Reaction{"", ProgramEnd{"", 0}};
    if (run.operation == "open B:ACME0.CDE" || run.operation == "read B:ACME0.CDE") {
      return Reaction{"B:ACME0 NOT FOUND ***", ProgramEnd{"", 0}};
    }
    return std::nullopt;
  };
  return scenario;
}

// Saving after a change: each file its old or its new self, never short.
TEST(CodeTrapFaults, EveryFailingOperationOfAChangeLeavesWholeFiles) {
  FaultScenario scenario = codeFaults("CACME\r01\rR75\rXX");
  scenario.check = [](TestBench& bench, const FaultRun& run) {
    if (!run.failed) {
      EXPECT_TRUE(bench.saw("              OK, DONE---"));
    }
  };
  failEachOperationInTurn(scenario);
}

std::string lines(const std::vector<std::string>& texts) {
  std::string bytes;
  for (const std::string& text : texts) bytes += text + "\r\n";
  return bytes + "\x1a";
}

// Saving changed headings and assignments: each file its old or its new self.
TEST(CodeTrapFaults, EveryFailingOperationOfAHeadingSaveLeavesWholeFiles) {
  const std::vector<std::string> oldHeadings(kHeadingCount, "H");
  const std::vector<std::string> oldAssignments(kCodeEntries, "0");
  FaultScenario scenario =
      codeFaults("DACME\r0M" "1NEW\r" "X" "3" "X" "X" "X", [=](TestBench& bench) {
        bench.drives.write('B', "ACME.MG1", lines(oldHeadings));
        bench.drives.write('B', "ACME.MG2", lines(oldAssignments));
      });
  scenario.check = [=](TestBench& bench, const FaultRun& run) {
    if (run.failed) return;
    std::vector<std::string> newHeadings = oldHeadings;
    newHeadings[0] = "NEW";
    std::vector<std::string> newAssignments = oldAssignments;
    newAssignments[0] = " 3";
    EXPECT_EQ(bench.drives.read('B', "ACME.MG1"), lines(newHeadings));
    EXPECT_EQ(bench.drives.read('B', "ACME.MG2"), lines(newAssignments));
  };
  failEachOperationInTurn(scenario);
}

}  // namespace
}  // namespace zorp::test
