// ZORPCODE: a set-up starts only where its files can be written. A name the
// file layer refuses, a missing or write-protected data drive gives the error
// line before the dialogue instead of after 65 typed entries.
#include <filesystem>
#include <functional>

#include "frame/drive.h"
#include "tests/codes/code_scenario.h"

namespace zorp::test {
namespace {

using CodeSetUpName = CodeScenario;

// A name or a drive where the files cannot be written: the error line (and
// the message of a missing data drive file) before the first question.
TEST(CodeSetUpPlace, AnUnwritablePlaceIsReportedBeforeTheDialogue) {
  const struct {
    const char* what;
    std::function<void(TestBench&)> prepare;
    const char* name;
    int code;
    const char* firstMessage;  // "" none
  } cases[] = {
      {"a name with a backslash", [](TestBench&) {}, "A\\B", 64, ""},
      {"a missing drive folder", [](TestBench& bench) { bench.drives.setDataDrive('C'); }, "ACME",
       71, ""},
      {"a write-protected drive",
       [](TestBench& bench) { bench.files.failOpen(kDriveTestFile, 70); }, "ACME", 70, ""},
      {"a missing data drive file",
       [](TestBench& bench) { std::filesystem::remove(bench.drives.file("DISKDRVE")); }, "ACME", 64,
       "*** I CAN'T FIND YOUR DISK DRIVE FILE.  I MUST HAVE IT!***"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestBench bench;
    bench.drives.setDataDrive('B');
    c.prepare(bench);
    bench.keys.type(std::string("S") + c.name + "\rX");
    const ProgramEnd end = bench.run<CodeProgram>();
    EXPECT_EQ(end.next, "");
    EXPECT_EQ(end.status, 0);
    if (*c.firstMessage) {
      EXPECT_TRUE(bench.saw(c.firstMessage));
    }
    EXPECT_TRUE(bench.saw("              *** ERROR # " + std::to_string(c.code) + "  AT LINE #  " +
                          std::to_string(kCodeName) + "  ***"))
        << bench.console.screen().dump();
    EXPECT_FALSE(bench.saw("( 1 )  What's The CODE Abbreviation (3 Letters)?  ///  When Done"));
  }
}

TEST_F(CodeSetUpName, DriveTestLeavesNoFileBehind) {
  expectExit(run("SACME\r///XX"));
  EXPECT_TRUE(exists("ACME0.CDE"));
  EXPECT_FALSE(exists(kDriveTestFile));
}

}  // namespace
}  // namespace zorp::test
