// Scenario tests of ZORPAGE's other paths: missing and not set-up files, the
// file listings, the program-wide trap, the menus and a failing print file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ageing/trial_balance.h"
#include "ageing/ageing_screens.h"
#include "datafiles/practice_lock.h"
#include "frame/screen_texts.h"
#include "tests/support/fault_loop.h"
#include "tests/support/practice.h"
#include "tests/support/read_only_files.h"

namespace zorp {
namespace {

using test::PracticeClient;
using test::Practice;
using test::TestBench;

// Fourteen blanks put the text that follows at column 15, where the menus and notices of this
// program start.
const std::string kCol15(14, ' ');
// Each drawing of the opening menu adds one such line to the transcript, so counting it tells how
// often the program came back to that menu.
const std::string kMenuLine = kCol15 + "RETURN To PROCEED";

// ZORPAGE's error line for a failure, as the frame prints it.
std::string errorLine(int code, int location) {
  // The line is printed on a console of its own and read back from its first row, so expected
  // texts follow the real formatting and the transcript of the bench under test stays untouched.
  test::ScriptedKeyboard keys;
  Console scratch(keys);
  printErrorLine(scratch, kAgeingErrorLine, Failure(code, location));
  return scratch.screen().trimmedRow(1);
}

// The names of everything on drive B. Comparing the whole list also catches leftover files that a
// test would not think to ask for by name.
std::vector<std::string> filesOnB(const TestBench& bench) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(bench.drives.root() / "B")) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives its entries in no specified order; sorted, they can be compared
  // with a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

// The smallest practice that gives a full report: ALPHA was charged 9.00 in current slot 1 and
// nothing else. The print file then has 5 heading lines, 1 client line and 3 closing lines (a
// blank one, the total and the form feed), which is the 5u + 1 + 3 in the tests below.
Practice onePractice() {
  Practice spec;
  spec.clients.push_back(PracticeClient{"ALPHA", test::byColumns(1, {{{0, 9, 0}, {}, {}, {}}})});
  return spec;
}

TEST(TrialBalancePaths, MissingAgeingFileIsDeletedAgainAndTheListingShown) {
  TestBench bench;
  test::writePractice(bench, onePractice());
  std::filesystem::remove(bench.drives.file('B', "ACME.AGE"));
  // A second ageing file gives the listing something to show. Its name appears there padded to
  // eight characters before the extension.
  bench.drives.write('B', "OTHER.AGE", std::string(96, ' '));
  // RETURN leaves the opening menu, ACME answers the name prompt, and X is for the menu that comes
  // back after the refusal. Without that second menu the X would go to another prompt.
  bench.keys.type("\rACME\rX");
  EXPECT_EQ(bench.run<AgeingTrialBalance>().next, "");
  EXPECT_FALSE(bench.drives.exists('B', "ACME.AGE"));
  EXPECT_FALSE(bench.drives.exists('B', "ACME.AGG")) << "no print file";
  EXPECT_TRUE(bench.saw(kCol15 + "*** B:ACME NOT FOUND ***"));
  EXPECT_TRUE(bench.saw(kCol15 + "Your Files On B Are:"));
  EXPECT_TRUE(bench.saw(kCol15 + " OTHER   .AGE"));
  EXPECT_EQ(bench.count(kMenuLine), 2) << "back at the opening menu";
}

TEST(TrialBalancePaths, NoAgeingFilesOnTheDriveAtAll) {
  TestBench bench;
  test::writePractice(bench, onePractice());
  std::filesystem::remove(bench.drives.file('B', "ACME.AGE"));
  bench.keys.type("\rACME\rX");
  bench.run<AgeingTrialBalance>();
  EXPECT_TRUE(bench.saw("  *** THERE ARE NO .AGE FILES ON DRIVE B:"));
  // Only the name file may remain: neither an ageing file for the refused name nor a print file.
  EXPECT_EQ(filesOnB(bench), std::vector<std::string>{"ACME.KEY"});
}

// A report program never destroys receivables: an ageing file that holds data
// but whose header reads below 3 is reported as not found and kept.
TEST(TrialBalancePaths, AgeingFileWithDataButNoHeaderIsReportedAndKept) {
  TestBench bench;
  test::writePractice(bench, onePractice());
  std::string bytes = bench.drives.read('B', "ACME.AGE");
  // The replacement is exactly eight bytes long, like the stretch it overwrites, so the records
  // behind it keep their positions and only the header value changes, to 2.
  bytes.replace(0, 8, " 2      ");
  bench.drives.write('B', "ACME.AGE", bytes);
  bench.keys.type("\rACME\rX");
  bench.run<AgeingTrialBalance>();
  EXPECT_TRUE(bench.saw(kCol15 + "*** B:ACME NOT FOUND ***"));
  EXPECT_TRUE(bench.saw(kCol15 + " ACME    .AGE"));
  // The comparison covers the altered header too: the program must neither delete the file nor
  // repair it.
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE"), bytes);
}

TEST(TrialBalancePaths, MissingNameFileListsTheKeyFilesAndLeavesTheHeading) {
  TestBench bench;
  test::writePractice(bench, onePractice());
  // One rename sets up both conditions: ACME.KEY is gone, and ZED.KEY is there to be listed.
  std::filesystem::rename(bench.drives.file('B', "ACME.KEY"), bench.drives.file('B', "ZED.KEY"));
  bench.keys.type("\rACME\rX");
  bench.run<AgeingTrialBalance>();
  EXPECT_TRUE(bench.saw(kCol15 + "*** B:ACME.KEY  NOT FOUND"));
  EXPECT_TRUE(bench.saw(kCol15 + "    YOUR FILES ON B:  ARE:"));
  EXPECT_TRUE(bench.saw(kCol15 + " ZED     .KEY"));
  // The headings are already printed when the name file turns out to be missing, so the print file
  // exists but has no client and no total line.
  EXPECT_EQ(test::textLines(bench.drives, "ACME.AGG").size(), 5u) << "the heading only";
  EXPECT_FALSE(bench.drives.exists('B', "ACME.KEY")) << "the test does not create it";
  EXPECT_EQ(bench.count(kMenuLine), 2);
}

TEST(TrialBalancePaths, NoNameFilesOnTheDisk) {
  TestBench bench;
  test::writePractice(bench, onePractice());
  std::filesystem::remove(bench.drives.file('B', "ACME.KEY"));
  bench.keys.type("\rACME\rX");
  bench.run<AgeingTrialBalance>();
  EXPECT_TRUE(bench.saw("***  THERE ARE NO .KEY FILES ON THAT DISK ***"));
}

TEST(TrialBalancePaths, EmptyNameFileCountsAsMissing) {
  TestBench bench;
  test::writePractice(bench, onePractice());
  // The file exists with no bytes in it, and must be reported just like one that is absent.
  bench.drives.write('B', "ACME.KEY", "");
  bench.keys.type("\rACME\rX");
  bench.run<AgeingTrialBalance>();
  EXPECT_TRUE(bench.saw(kCol15 + "*** B:ACME.KEY  NOT FOUND"));
}

TEST(TrialBalancePaths, MissingDiskDriveGivesItsMessageAndReturnTriesAgain) {
  TestBench bench;
  // No practice is written and no data drive is set here, so DISKDRVE is missing. Each RETURN
  // tries again and fails: two messages, and three menus counting the first one. X answers the
  // third.
  bench.keys.type("\r\rX");
  EXPECT_EQ(bench.run<AgeingTrialBalance>().next, "");
  EXPECT_EQ(bench.count("*** File DISKDRVE Not Found.  Put File DISKDRVE On This Disk"), 2);
  EXPECT_EQ(bench.count(kMenuLine), 3);
}

TEST(TrialBalancePaths, EmptyNameReplyShowsTheMenuAndAsksAgain) {
  TestBench bench;
  test::writePractice(bench, onePractice());
  // The second RETURN is the empty name reply. It brings back the menu, where the third RETURN
  // leads to the prompt again; the name is then typed in small letters and still opens ACME.
  bench.keys.type("\r\r\racme\rX");
  bench.run<AgeingTrialBalance>();
  EXPECT_EQ(test::textLines(bench.drives, "ACME.AGG").size(), 5u + 1 + 3);
  // The title is shown once although the menu is drawn three times: the redrawn menus leave it
  // out.
  EXPECT_EQ(bench.count(kCol15 + "This Is The Program To Age Your Bills"), 1);
  EXPECT_EQ(bench.count(kMenuLine), 3);
}

// Another program has the practice open: the notice at column 15 and the name
// again; no report is written.
TEST(TrialBalancePaths, PracticeInUseGivesTheNoticeAndTheNameAgain) {
  TestBench bench;
  test::writePractice(bench, onePractice());
  PracticeLock other;
  ASSERT_TRUE(other.takePractice(*bench.posix, "B", "ACME"));
  // After the refusal the name is asked again; the extra RETURN answers that prompt with an empty
  // name, which leads to the menu and its X.
  bench.keys.type("\rACME\r\rX");
  EXPECT_EQ(bench.run<AgeingTrialBalance>().next, "");
  EXPECT_EQ(bench.count(kCol15 + kPracticeInUseNotice), 1) << bench.console.screen().dump();
  EXPECT_FALSE(bench.drives.exists('B', "ACME.AGG"));
  // With the lock released, the same bench and files give a report, which shows that the lock
  // alone caused the refusal.
  other.release();
  bench.keys.type("\rACME\rX");
  bench.run<AgeingTrialBalance>();
  EXPECT_TRUE(bench.drives.exists('B', "ACME.AGG"));
}

// Name and ageing files that may only be read are read: the report is written.
TEST(TrialBalancePaths, ReadOnlyNameAndAgeingFilesAreReported) {
  TestBench bench;
  test::writePractice(bench, onePractice());
  const std::string names = bench.drives.read('B', "ACME.KEY");
  const std::string ageing = bench.drives.read('B', "ACME.AGE");
  test::ReadOnlyFiles files(bench.files, {".KEY", ".AGE"});
  // The platform is put together by hand so that the read-only wrapper takes the place of the
  // bench's own files. The program is then run directly, and its end may arrive as a ProgramEnd
  // exception, which is caught below.
  Platform platform{bench.console, files, bench.printer, bench.launcher, {}};
  bench.keys.type("\rACME\rX");
  try {
    AgeingTrialBalance(platform).run();
  } catch (const ProgramEnd&) {
  }
  EXPECT_EQ(bench.count(errorLine(70, kAgeOpenAgeing)), 0) << bench.console.screen().dump();
  EXPECT_EQ(test::textLines(bench.drives, "ACME.AGG").size(), 5u + 1 + 3);
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), names);
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE"), ageing);
}

TEST(TrialBalancePaths, MainMenuKeyStartsZorpOrShowsTheErrorLineWhenItIsMissing) {
  TestBench bench;
  bench.keys.type("m");
  EXPECT_EQ(bench.run<AgeingTrialBalance>().next, "ZORP");

  TestBench missing;
  missing.launcher.programs.erase("ZORP");
  missing.keys.type("MX");
  EXPECT_EQ(missing.run<AgeingTrialBalance>().next, "");
  EXPECT_TRUE(missing.saw(errorLine(53, kAgeMainMenu)));
  // The other checks build their expected line with the program's own printing code, so a changed
  // format would pass them unnoticed. This literal pins it down.
  EXPECT_EQ(errorLine(53, kAgeMainMenu), " *** ERROR NUMBER  53  AT LINE NUMBER:  20  ***");
}

// A name typed with two blanks holds a code-0 character: the file layer
// refuses it as a bad file name, and nothing is created on the drive.
TEST(TrialBalancePaths, NameThatIsNoPlainFileNameGivesTheErrorLine) {
  TestBench bench;
  test::writePractice(bench, onePractice());
  bench.keys.type("\rAC  ME\rX");
  EXPECT_EQ(bench.run<AgeingTrialBalance>().next, "");
  EXPECT_TRUE(bench.saw(errorLine(64, kAgeOpenAgeing)));
  EXPECT_EQ(filesOnB(bench), (std::vector<std::string>{"ACME.AGE", "ACME.KEY"}));
}

TEST(TrialBalancePaths, MissingSortProgramGivesTheErrorLineAndTheMenu) {
  TestBench bench;
  Practice spec = onePractice();
  // With this flag the name file does not count as sorted, so the program hands off to ZORPSORT
  // before reporting; the launcher no longer has it.
  spec.orderFlag = 'U';
  test::writePractice(bench, spec);
  bench.launcher.programs.erase("ZORPSORT");
  bench.keys.type("\rACME\rX");
  EXPECT_EQ(bench.run<AgeingTrialBalance>().next, "");
  EXPECT_TRUE(bench.saw(errorLine(53, kAgeHandOff)));
  EXPECT_EQ(bench.count(kMenuLine), 2);
}

// A write error in the print file: the error line, the opening menu, the old
// print file whole; a second report then starts from zero.
TEST(TrialBalancePaths, PrintFileWriteErrorShowsTheErrorLineAndASecondReportStartsFromZero) {
  Practice spec;
  for (int i = 1; i <= 55; ++i) {
    // The names run from C101 to C155, all of one length, so alphabetical order is also numeric
    // order. Each client owes 3.00, 165.00 together; totals left over from a broken-off report
    // would show in the second one.
    spec.clients.push_back(PracticeClient{"C" + std::to_string(100 + i),
                                      test::byColumns(1, {{{0, 3, 0}, {}, {}, {}}})});
  }
  // A run without faults on the same practice supplies the text the second report must match byte
  // for byte.
  TestBench clean;
  test::writePractice(clean, spec);
  clean.keys.type("\rACME\rX");
  clean.run<AgeingTrialBalance>();
  const std::string expected = clean.drives.read('B', "ACME.AGG");

  for (int nth : {1, 2}) {
    TestBench bench;
    test::writePractice(bench, spec);
    bench.drives.write('B', "ACME.AGG", "old report");
    bench.files.failWrite(nth);
    bench.keys.type("\rACME\r\rACME\rX");
    EXPECT_EQ(bench.run<AgeingTrialBalance>().next, "") << nth;
    bool sawError = false;
    for (const std::string& line : bench.transcript()) {
      // Only the start of the line is compared, as the location after it may differ with the write
      // that fails.
      sawError = sawError || line.rfind(" *** ERROR NUMBER  61  AT LINE NUMBER: ", 0) == 0;
    }
    EXPECT_TRUE(sawError) << nth;
    EXPECT_EQ(bench.count(kMenuLine), 3) << nth;
    EXPECT_EQ(bench.drives.read('B', "ACME.AGG"), expected) << nth;
    // No partly written file may stay behind under another name either.
    EXPECT_EQ(filesOnB(bench), (std::vector<std::string>{"ACME.AGE", "ACME.AGG", "ACME.KEY"}));
  }
}

TEST(TrialBalancePaths, PrintFileWriteErrorKeepsTheOldReport) {
  TestBench bench;
  test::writePractice(bench, onePractice());
  bench.drives.write('B', "ACME.AGG", "old report");
  bench.files.failWrite(2);
  // Unlike the test above, no second report follows, so the old text must still be there at the
  // end.
  bench.keys.type("\rACME\rX");
  bench.run<AgeingTrialBalance>();
  EXPECT_EQ(bench.drives.read('B', "ACME.AGG"), "old report");
}

// Each file operation of a report failing in turn: the error line and the
// opening menu; the old print file, the name and the ageing files as they were.
TEST(TrialBalancePaths, EveryFailingOperationOfAReportKeepsEveryFileOldOrNew) {
  test::FaultScenario scenario;
  scenario.prepare = [](TestBench& bench) {
    test::writePractice(bench, onePractice());
    bench.drives.write('B', "ACME.AGG", "old report");
    bench.keys.type("\rACME\rX");
  };
  scenario.run = test::runs<AgeingTrialBalance>();
  scenario.reaction = {" *** ERROR NUMBER  57  AT LINE NUMBER: ", ProgramEnd{"", 0}};
  scenario.end = ProgramEnd{"", 0};
  // The existence test of the name file: any failure means no name file, and
  // the print file holds the report's headings alone.
  auto nameTest = [](const test::FaultRun& run) {
    // Only the first opening of the name file counts as the existence test; a failure at a later
    // one falls under the general reaction.
    return run.operation == "open B:ACME.KEY" && run.time == 1;
  };
  scenario.reactionTo = [=](const test::FaultRun& run) -> std::optional<test::Reaction> {
    if (run.on("DISKDRVE")) return test::Reaction{"*** File DISKDRVE Not Found.", std::nullopt};
    if (nameTest(run)) return test::Reaction{"*** B:ACME.KEY  NOT FOUND", ProgramEnd{"", 0}};
    return std::nullopt;
  };
  scenario.ownCheck = {"B/ACME.AGG"};
  // The checking function keeps copies of what it captures; the shared pointer lets its calls, one
  // for each run, use the same string.
  auto whole = std::make_shared<std::string>();
  scenario.check = [=](TestBench& bench, const test::FaultRun& run) {
    const std::string report = bench.drives.read('B', "ACME.AGG");
    // The run without a fault records the complete new report. Until then the string is empty, so
    // the comparisons below rely on that run having come first.
    if (!run.failed) *whole = report;
    if (report == "old report" || report == *whole) return;
    EXPECT_TRUE(nameTest(run)) << "the print file holds neither the old nor the new report";
    // An empty report would make size() - 1 wrap round to a huge number below, so the check stops
    // here.
    ASSERT_FALSE(report.empty());
    // The headings-only file must be a beginning of the full report. Its last character is left
    // out, because there the short file ends while the full one goes on.
    EXPECT_EQ(whole->substr(0, report.size() - 1), report.substr(0, report.size() - 1));
  };
  // At least seven operations must have been failed; otherwise a loop that injected hardly any
  // faults would pass unnoticed.
  EXPECT_GT(test::failEachOperationInTurn(scenario), 6);
}

}  // namespace
}  // namespace zorp
