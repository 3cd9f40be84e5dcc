// ZORPRPTP from its start: the opening menu, the practice's files each
// tested, the hand-off to the sort, the function menu and the trap.

#include <gtest/gtest.h>

#include "datafiles/practice_lock.h"
#include "report/report_program.h"
#include "report/report_screens.h"
#include "tests/report/report_practice.h"
#include "tests/support/screen_checks.h"

namespace zorp::test {
namespace {

// Drives the report program from its first screen with queued keystrokes and judges it by the
// screen texts it showed, the files it left and the program named in its end, which is empty when
// X leaves it. Each case builds its own bench. Where files are needed, the practice is written
// first and then one thing is spoilt, such as a file removed or the practice held by another,
// before the run starts. The key string has to match the exact path through the menus, since the
// last key must meet the menu that ends or hands off.
ProgramEnd runWith(TestBench& bench, const std::string& keys) {
  bench.keys.type(keys);
  return bench.run<ReportProgram>();
}

TEST(ReportStartup, TheOpeningMenuStartsTheMainMenuEndsOrGoesOn) {
  // The eight expected rows end in three empty ones, so stray text below the RETURN line fails
  // too.
  std::vector<std::string> lines = startupAndMenuLines(kReportStartup, kReportMenu, "\r", 8);
  EXPECT_EQ(lines, (std::vector<std::string>{at15("This Is The Program To PRINT Your Bills"), "",
                                             at15("M  To Go To The MAIN Menu"),
                                             at15("X  To EXIT To The Operating System"),
                                             at15("RETURN  To Proceed"), "", "", ""}));
  expectOtherKeysIgnored(kReportMenu);
  TestBench bench;
  writeReportPractice(bench);
  // The q is no choice of this menu and is skipped; the small m then counts as M.
  EXPECT_EQ(runWith(bench, "qm").next, "ZORP");
  TestBench ends;
  // This bench has no practice and no drive file: X must end before either is needed.
  EXPECT_EQ(runWith(ends, "x").next, "");
}

TEST(ReportStartup, AMissingMainMenuProgramIsNamedAndTheMenuComesAgain) {
  TestBench bench;
  bench.launcher.programs.erase("ZORP");
  EXPECT_EQ(runWith(bench, "MX").next, "");
  EXPECT_TRUE(bench.saw(at15("*** THAT PROGRAM NOT ON THIS DISK ***")));
}

TEST(ReportStartup, TheNamePromptRefusesWhatIsNoFileName) {
  // Seven characters is the limit: ACMEACM has 7 and gives no message, ACMEACME has 8 and is
  // refused.
  expectNameCases(kReportNamePrompt, {{"ACMEACM", ""},
                                      {"ACMEACME", "*** TOO LONG ***"},
                                      {"AC.ME", "*** NO PERIODS ***"},
                                      {"AC/ME", "*** NO SLASHES ***"}});
}

TEST(ReportStartup, AMissingDriveFileIsNamedAndTheOpeningMenuComesAgain) {
  TestBench bench;
  EXPECT_EQ(runWith(bench, "\rX").next, "");
  EXPECT_TRUE(bench.saw("*** I CAN'T FIND YOUR FILE DISKDRVE.  SET THE DRIVE ON THE MAIN MENU ***"));
}

// Each file of the practice, when missing, is named with the files of its kind.
TEST(ReportStartup, EachMissingFileOfThePracticeIsNamedAndTheNameAskedAgain) {
  // Each pair holds the name to remove on drive B and the same file as the notice spells it.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"ACME0.CDE", "B:ACME0.CDE"}, {"ACME.TBL", "B:ACME.TBL"}, {"ACME.TOT", "B:ACME.TOT"},
      {"ACME.KEY", "B:ACME.KEY"},   {"ACME.ADD", "B:ACME.ADD"}, {"ACME.AGE", "B:ACME.AGE"}};
  for (const auto& [file, path] : files) {
    SCOPED_TRACE(file);
    TestBench bench;
    writeReportPractice(bench);
    std::filesystem::remove(bench.drives.file('B', file));
    // RETURN leaves the opening menu, ACME is refused, the empty name leads back to the opening
    // menu, and X ends there.
    EXPECT_EQ(runWith(bench, "\rACME\r\rX").next, "");
    EXPECT_TRUE(bench.saw(at15("*** " + path + " NOT FOUND ***")));
    EXPECT_TRUE(bench.saw(at15("YOUR FILES ON B: ARE:")));
    EXPECT_FALSE(bench.saw(at15("B  To Print Your BILLS")));
    // Looking for a file must not create it, or the next start would find an empty one.
    EXPECT_FALSE(bench.drives.exists('B', file));
  }
}

TEST(ReportStartup, AnAgeingFileThatIsNotSetUpCountsAsMissingAndIsKept) {
  TestBench bench;
  writeReportPractice(bench);
  bench.drives.write('B', "ACME.AGE", std::string(96, '\0'));
  runWith(bench, "\rACME\r\rX");
  EXPECT_TRUE(bench.saw(at15("*** B:ACME.AGE NOT FOUND ***")));
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE"), std::string(96, '\0'));
}

TEST(ReportStartup, ANameFileOutOfOrderIsHandedToTheSortWithCodeThree) {
  TestBench bench;
  writeReportPractice(bench);
  writeNames(bench.files, "B:ACME.KEY", {client("SMITH", 2, 4, ""), client("JONES", 3, 3, "")}, 'U');
  EXPECT_EQ(runWith(bench, toFunctionMenu()).next, "ZORPSORT");
  // The second line, 3, is the code by which the sort starts ZORPRPTP again afterwards.
  EXPECT_EQ(bench.drives.read("FILENAME"), "ACME\r\n3\r\n\x1a");
  EXPECT_TRUE(bench.saw(at15("--- YOUR NAME FILE IS NOT IN ORDER ---")));
}

TEST(ReportStartup, TheFunctionMenuNamesThePracticeAndLeadsBackToTheName) {
  TestBench bench;
  writeReportPractice(bench);
  EXPECT_EQ(runWith(bench, toFunctionMenu() + "q\r\rX").next, "");
  EXPECT_TRUE(bench.saw(at15("FILES: B:ACME")));
  for (const char* line : {"B  To Print Your BILLS", "T  To Post A Bill File To The AGEING File",
                           "N  To Start A NEW Period In The Ageing File",
                           "H  To Set Up The Bill HEADING"}) {
    EXPECT_TRUE(bench.saw(at15(line))) << line;
  }
  // Asked once on the way in and again after RETURN at the function menu.
  EXPECT_GE(bench.count(at15(kNameQuestion)), 2);
  TestBench main;
  writeReportPractice(main);
  EXPECT_EQ(runWith(main, toFunctionMenu() + "m").next, "ZORP");
}

// Another program has the practice open: the notice and the name again.
TEST(ReportStartup, APracticeInUseGivesTheNoticeAndTheNameAgain) {
  TestBench bench;
  writeReportPractice(bench);
  PracticeLock other;
  ASSERT_TRUE(other.takePractice(*bench.posix, "B", "ACME"));
  EXPECT_EQ(runWith(bench, "\rACME\r\rX").next, "");
  EXPECT_EQ(bench.count(at15(kPracticeInUseNotice)), 1);
  EXPECT_FALSE(bench.saw(at15("B  To Print Your BILLS")));
  // The lock has to go before the second run, which then reaches the menu the first run was kept
  // from.
  other.release();
  runWith(bench, toFunctionMenu() + "X");
  EXPECT_TRUE(bench.saw(at15("B  To Print Your BILLS")));
}

TEST(ReportStartup, AFailureAtStartUpShowsTheErrorLineAndTheOpeningMenu) {
  TestBench bench;
  writeReportPractice(bench);
  bench.files.failOpen("ACME.AGE", err::kDeviceIo);
  // Unlike a missing file, this failure skips the name prompt, so X follows ACME without an empty
  // name between.
  EXPECT_EQ(runWith(bench, "\rACME\rX").next, "");
  EXPECT_TRUE(bench.saw(at15("*** ERROR # 57  AT  40  ***")));
  // Two showings: one at the start and one after the error line.
  EXPECT_EQ(bench.count(at15("RETURN  To Proceed")), 2);
}

}  // namespace
}  // namespace zorp::test
