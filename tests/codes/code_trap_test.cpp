// ZORPCODE scenarios: the error trap, a missing main menu program and saves
// that fail part-way.
#include "tests/codes/code_scenario.h"

namespace zorp::test {
namespace {

using CodeTrap = CodeScenario;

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
  std::string mg1;
  for (int i = 0; i < kHeadingCount; ++i) mg1 += "H\r\n";
  mg1 += "\x1a";
  bench.drives.write('B', "ACME.MG1", mg1);
  std::string mg2;
  for (int n = 0; n < kCodeEntries; ++n) mg2 += "0\r\n";
  bench.drives.write('B', "ACME.MG2", mg2 + "\x1a");
  bench.files.failRename();  // the first replace: ".MG1" as the listing is left
  expectExit(run("CACME\r0" "01" "R75\r" "\r" "M" "1NEW\r" "X" "X" "X" "X"));
  EXPECT_TRUE(bench.saw("              *** ERROR # 57  AT LINE #  1010  ***"))
      << bench.console.screen().dump();
  EXPECT_EQ(loadCodeTable(*bench.posix, "B", "ACME", '0')[0].rate, "75");
  EXPECT_EQ(file("ACME.MG1"), mg1);
}

// A failure in the headings reached from the listing menu is reported and
// the listing menu follows: the changed code table is saved on leaving.
TEST_F(CodeTrap, FailedHeadingSaveAtASecondVisitKeepsTheCodeTable) {
  writeTable('0', sampleTable());
  std::string mg1;
  for (int i = 0; i < kHeadingCount; ++i) mg1 += "H\r\n";
  bench.drives.write('B', "ACME.MG1", mg1 + "\x1a");
  std::string mg2;
  for (int n = 0; n < kCodeEntries; ++n) mg2 += "0\r\n";
  bench.drives.write('B', "ACME.MG2", mg2 + "\x1a");
  bench.files.failRename();  // the first replace: ".MG1" as the second visit opens
  expectExit(run("CACME\r0" "01" "R75\r" "\r" "M" "1NEW\r" "X" "X" "M" "X" "X"));
  EXPECT_TRUE(bench.saw("              *** ERROR # 57  AT LINE #  1010  ***"))
      << bench.console.screen().dump();
  EXPECT_TRUE(bench.saw("              OK, DONE---"));
  EXPECT_EQ(loadCodeTable(*bench.posix, "B", "ACME", '0')[0].rate, "75");
  EXPECT_EQ(file("ACME.MG1"), "NEW\r\n" + mg1.substr(3) + "\x1a");
}

// Saving after a change with the nth write failing, for every n until the
// save goes through: each file is its old or its new self, never short.
TEST_F(CodeTrap, EveryFailingWriteLeavesWholeFiles) {
  writeTable('0', sampleTable());
  CodeTable changed = sampleTable();
  changed[0].rate = "75";
  changed[0].factor = "1";
  TempDriveRoot expected;
  auto expectedFs = makePosixFileSystem(expected.root().string(), expected.root().string());
  saveCodeTable(*expectedFs, "B", "ACME", '0', changed);
  int writes = 0;
  {
    TestBench clean;
    clean.drives.setDataDrive('B');
    saveCodeTable(*clean.posix, "B", "ACME", '0', sampleTable());
    clean.keys.type("CACME\r01\rR75\rXX");
    clean.run<CodeProgram>();
    writes = clean.files.writes();
  }
  ASSERT_GT(writes, 0);
  bool saved = false;
  for (int nth = 1; nth <= writes + 1 && !saved; ++nth) {
    TestBench run;
    run.drives.setDataDrive('B');
    saveCodeTable(*run.posix, "B", "ACME", '0', sampleTable());
    run.files.failWrite(nth);
    run.keys.type("CACME\r01\rR75\rXX");
    expectExit(run.run<CodeProgram>());
    saved = run.saw("              OK, DONE---");
    std::string rates = run.drives.read('B', "ACME0.CDE");
    std::string table = run.drives.read('B', "ACME.TBL");
    EXPECT_TRUE(rates == sampleRateFile() || rates == expected.read('B', "ACME0.CDE")) << nth;
    EXPECT_TRUE(table == sampleTableFile() || table == expected.read('B', "ACME.TBL")) << nth;
    if (!saved) {
      EXPECT_GE(findLine(run, "              *** ERROR # 61  AT LINE #  9"), 0) << nth;
    }
    for (const auto& left : std::filesystem::directory_iterator(run.drives.drive('B'))) {
      std::string name = left.path().filename().string();
      EXPECT_TRUE(name == "ACME0.CDE" || name == "ACME.TBL" || name == "ACME.ABV" ||
                  name == "ACME.HED")
          << name << " after failing write " << nth;  // no temporary file left behind
    }
  }
  EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace zorp::test
