// ZORPCODE: a set-up starts only where its files can be written. A name the
// file layer refuses, a missing or write-protected data drive gives the error
// line before the dialogue instead of after 65 typed entries.
#include <filesystem>

#include "frame/drive.h"
#include "tests/codes/code_scenario.h"

namespace zorp::test {
namespace {

using CodeSetUpName = CodeScenario;

TEST_F(CodeSetUpName, NameWithABackslashIsReportedBeforeTheDialogue) {
  expectExit(run("SA\\B\rX"));
  EXPECT_TRUE(bench.saw("              *** ERROR # 64  AT LINE #  " +
                        std::to_string(kCodeName) + "  ***"))
      << bench.console.screen().dump();
  EXPECT_FALSE(bench.saw("( 1 )  What's The CODE Abbreviation (3 Letters)?  ///  When Done"));
}

TEST_F(CodeSetUpName, MissingDriveFolderIsReportedBeforeTheDialogue) {
  bench.drives.setDataDrive('C');  // no folder C
  expectExit(run("SACME\rX"));
  EXPECT_TRUE(bench.saw("              *** ERROR # 71  AT LINE #  " +
                        std::to_string(kCodeName) + "  ***"))
      << bench.console.screen().dump();
  EXPECT_FALSE(bench.saw("( 1 )  What's The CODE Abbreviation (3 Letters)?  ///  When Done"));
}

TEST_F(CodeSetUpName, WriteProtectedDriveIsReportedBeforeTheDialogue) {
  bench.files.failOpen(kDriveTestFile, 70);
  expectExit(run("SACME\rX"));
  EXPECT_TRUE(bench.saw("              *** ERROR # 70  AT LINE #  " +
                        std::to_string(kCodeName) + "  ***"))
      << bench.console.screen().dump();
  EXPECT_FALSE(bench.saw("( 1 )  What's The CODE Abbreviation (3 Letters)?  ///  When Done"));
}

TEST_F(CodeSetUpName, DriveTestLeavesNoFileBehind) {
  expectExit(run("SACME\r///XX"));
  EXPECT_TRUE(exists("ACME0.CDE"));
  EXPECT_FALSE(exists(kDriveTestFile));
}

TEST_F(CodeSetUpName, MissingDiskDriveFileIsReportedBeforeTheDialogue) {
  std::filesystem::remove(bench.drives.file("DISKDRVE"));
  expectExit(run("SACME\rX"));
  EXPECT_TRUE(bench.saw("*** I CAN'T FIND YOUR DISK DRIVE FILE.  I MUST HAVE IT!***"));
  EXPECT_TRUE(bench.saw("              *** ERROR # 64  AT LINE #  " +
                        std::to_string(kCodeName) + "  ***"))
      << bench.console.screen().dump();
  EXPECT_FALSE(bench.saw("( 1 )  What's The CODE Abbreviation (3 Letters)?  ///  When Done"));
}

}  // namespace
}  // namespace zorp::test
