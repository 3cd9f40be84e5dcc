// Scenario tests of ZORP, the main menu: program keys, the set-up choices that
// keep DISKDRVE, and the failures that lead back to the menu.

#include "menu/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "frame/screens.h"
#include "tests/support/fault_loop.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::TestBench;

// Runs the main menu on scripts of keys and judges it by how the run ended, the lines it showed
// and the files on the temporary drives. The keys go in before run, and X at the menu ends a
// script normally; an empty next then means that no other program is to start. E leads to the
// set-up choices and S there asks for the data drive, whose letter is kept in DISKDRVE. The later
// tests make steps of that setting fail and check that control returns to the menu with DISKDRVE
// still whole.
const std::string kCol15(14, ' ');
// Each drawing of the menu shows this line once, so its count in the transcript tells how often
// the menu was drawn.
const std::string kTitle = kCol15 + "THIS IS THE MAIN MENU OF YOUR BILLING PROGRAMS";
const std::string kNotOnDisk = kCol15 + "*** THAT PROGRAM NOT ON THIS DISK ***";
const std::string kRefused = kCol15 + "*** THE DATA DRIVE MUST BE A LETTER FROM A TO L ***";
const std::string kDiskDrive = "DISKDRVE";

// Whole lines are compared, leading blanks included.
int count(const TestBench& bench, const std::string& line) {
  const auto lines = bench.transcript();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// The error line of ZORP for a failure, as the frame prints it.
std::string errorLine(int code, int location) {
  // The expected text comes from printErrorLine itself on a scratch console, so a change in its
  // layout does not break the tests that look for it.
  test::ScriptedKeyboard keys;
  Console scratch(keys);
  printErrorLine(scratch, kLineHashErrorLine, Failure(code, location));
  // Rows count from 1, and the first one that is not blank is taken, wherever the error line was
  // placed.
  for (int row = 1; row <= kScreenRows; ++row) {
    if (!scratch.screen().trimmedRow(row).empty()) return scratch.screen().trimmedRow(row);
  }
  // A text that no screen shows makes the caller's check fail, where an empty one could match a
  // blank line.
  return "<no error line>";
}

TEST(MainMenu, ShowsTitleAndEveryChoiceAtColumn15AndEndsWithX) {
  TestBench bench;
  bench.keys.type("X");
  const ProgramEnd end = bench.run<MainMenu>();
  EXPECT_EQ(end.next, "");
  EXPECT_EQ(end.status, 0);
  EXPECT_TRUE(bench.saw(kTitle));
  for (const char* line : {"I  To ENTER Your Billing Data", "A  To Keep Your Client ADDRESSES",
                           "C  To Set Your Billing CODES & Rates",
                           "S  To Set Your SUBTOTAL Categories", "G  To AGE Your Bills",
                           "F  To Merge Several Bill FILES Into One", "R  To Make Your REPORTS",
                           "P  To PRINT Your Bills & Reports", "L  To Print Your LEDGER Cards",
                           "E  For The SET-UP Choices", "X  To EXIT To The Operating System"}) {
    EXPECT_TRUE(bench.saw(kCol15 + line)) << line;
  }
  // Only blanks and line breaks may be left on the screen; the lines checked above are found
  // because the transcript outlives the clearing.
  EXPECT_EQ(bench.console.screen().dump().find_first_not_of("\n "), std::string::npos)
      << "the screen is cleared before the end";
}

TEST(MainMenu, EachProgramKeyStartsItsProgramInUpperAndLowerCase) {
  const std::pair<char, const char*> programs[] = {
      {'I', "ZORPIN"},  {'A', "ZORPADR"}, {'C', "ZORPCODE"}, {'S', "ZORPSUB"},  {'G', "ZORPAGE"},
      {'F', "ZORPMRG"}, {'R', "ZORPRPT"}, {'P', "ZORPRPTP"}, {'L', "ZORPEDG"},
  };
  for (const auto& [letter, program] : programs) {
    // For 'I' the sum is 8 + 'a', which is 'i'. The cast is needed because the sum is an int and
    // both items of the list must have one type.
    for (char key : {letter, static_cast<char>(letter - 'A' + 'a')}) {
      TestBench bench;
      // The launcher must know the program, or the key would only bring the not-on-disk message.
      bench.launcher.programs.insert(program);
      bench.keys.type(std::string(1, key));
      EXPECT_EQ(bench.run<MainMenu>().next, program) << key;
      // The key works at once, with no RETURN after it.
      EXPECT_EQ(bench.keys.left(), 0u);
    }
  }
}

TEST(MainMenu, MissingProgramShowsNotOnDiskAndTheMenuAgain) {
  TestBench bench;
  for (const char* program : {"ZORPIN", "ZORPRPT", "ZORPEDG"}) bench.launcher.programs.erase(program);
  // Three failed starts redraw the menu three times after its first drawing, which makes four
  // titles; X then ends the run.
  bench.keys.type("IrLX");
  const ProgramEnd end = bench.run<MainMenu>();
  EXPECT_EQ(end.next, "");
  EXPECT_EQ(bench.count(kNotOnDisk), 3);
  EXPECT_EQ(bench.count(kTitle), 4);
}

TEST(MainMenu, ReturnAndUnknownKeysRedrawTheMenuAndStartNothing) {
  TestBench bench;
  // RETURN, Q, 7 and the blank each redraw the menu, so with the first drawing there are five
  // titles. The small x ends the run.
  bench.keys.type("\rQ7 x");
  const ProgramEnd end = bench.run<MainMenu>();
  EXPECT_EQ(end.next, "");
  EXPECT_EQ(bench.count(kTitle), 5);
  EXPECT_FALSE(std::filesystem::exists(bench.drives.file(kDiskDrive)));
}

// The screen a script leaves when its keys run out (the program waits for a key).
std::string screenAfter(const std::string& keys) {
  // The keys must not end the program, since X clears the screen that is wanted here.
  TestBench bench;
  bench.keys.type(keys);
  EXPECT_EQ(bench.run<MainMenu>().next, "<script used up>") << keys;
  return bench.console.screen().dump();
}

TEST(MainMenu, TheMenuIsRedrawnAsItFirstStood) {
  const std::string first = screenAfter("");
  EXPECT_NE(first.find(kTitle), std::string::npos);
  // In "ES\r\r" the first RETURN leaves the drive question and the second the set-up choices. In
  // "EQ\r" the Q is no set-up choice and only redraws them.
  for (const char* keys : {"\r", "?", "E\r", "ES\r\r", "EQ\r"}) {
    EXPECT_EQ(screenAfter(keys), first) << "after keys " << keys;
  }
}

TEST(MainMenu, SetUpShowsTheDriveInUseOrNotSet) {
  TestBench bench;
  bench.keys.type("E\rX");
  bench.run<MainMenu>();
  EXPECT_TRUE(bench.saw(kCol15 + "Data Drive In Use:  NOT SET"));

  TestBench withDrive;
  withDrive.drives.setDataDrive('B');
  withDrive.keys.type("EQ\rX");
  EXPECT_EQ(withDrive.run<MainMenu>().next, "");
  EXPECT_EQ(count(withDrive, kCol15 + "Data Drive In Use:  B:"), 2) << "Q redraws the choices";
  EXPECT_EQ(count(withDrive, kTitle), 2) << "RETURN goes back to the menu";
}

TEST(MainMenu, SettingTheDriveWritesDiskdrveAndMakesTheDriveFolder) {
  TestBench bench;
  // Without this the later check of the folder would prove nothing.
  ASSERT_FALSE(std::filesystem::exists(bench.drives.root() / "G"));
  // The small g must be stored as a capital G. The RETURN leaves the set-up choices, which are
  // shown again after the drive is set.
  bench.keys.type("esg\rX");
  EXPECT_EQ(bench.run<MainMenu>().next, "");
  EXPECT_EQ(bench.drives.read(kDiskDrive), "G\r\n\x1a");
  EXPECT_TRUE(std::filesystem::is_directory(bench.drives.root() / "G"));
  EXPECT_TRUE(bench.saw(kCol15 + "Data Drive In Use:  G:"));
  EXPECT_EQ(bench.count(kTitle), 2);
}

TEST(MainMenu, ChangingToAnExistingDriveKeepsItsFiles) {
  TestBench bench;
  bench.drives.setDataDrive('A');
  // This file shows that an existing drive folder is used as it is, not emptied or made anew.
  bench.drives.write('B', "ACME.KEY", "data");
  bench.keys.type("ESB\rX");
  bench.run<MainMenu>();
  EXPECT_EQ(bench.drives.read(kDiskDrive), "B\r\n\x1a");
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), "data");
}

TEST(MainMenu, KeysOutsideAToLAreRefusedAndAskedAgain) {
  TestBench bench;
  bench.drives.setDataDrive('B');
  const std::string before = bench.drives.read(kDiskDrive);
  // M is the first letter past L; @ sits just before A; then a blank, a digit, a cursor key.
  bench.keys.type("ESm@ 1");
  // A cursor key is no single character, so it is pressed by its key code instead of typed.
  bench.keys.press(key::kUp);
  bench.keys.type("\r\rX");
  EXPECT_EQ(bench.run<MainMenu>().next, "");
  // One refusal each for m, @, the blank, 1 and the cursor key. The first RETURN then leaves the
  // question and the second the set-up choices.
  EXPECT_EQ(bench.count(kRefused), 5);
  EXPECT_EQ(bench.drives.read(kDiskDrive), before) << "RETURN leaves the drive as it was";
  EXPECT_FALSE(std::filesystem::exists(bench.drives.root() / "M"));
}

TEST(MainMenu, RefusedKeyThenAGoodLetterSetsTheDrive) {
  TestBench bench;
  // After Z is refused the question still stands, so the l is taken as its answer and not as a
  // menu key.
  bench.keys.type("ESZl\rX");
  bench.run<MainMenu>();
  EXPECT_EQ(bench.count(kRefused), 1);
  EXPECT_EQ(bench.drives.read(kDiskDrive), "L\r\n\x1a");
  EXPECT_TRUE(std::filesystem::is_directory(bench.drives.root() / "L"));
}

TEST(MainMenu, DiskdrveThatCannotBeWrittenGivesTheErrorLineAndTheMenuAndKeepsTheOldOne) {
  // The write and the rename fail in separate runs. The new content gets its name only by the
  // rename, so the old DISKDRVE must survive a failure at either step.
  for (int failure : {0, 1}) {
    TestBench bench;
    bench.drives.setDataDrive('B');
    const std::string before = bench.drives.read(kDiskDrive);
    if (failure == 0) bench.files.failWrite(1, err::kWriteProtect);
    if (failure == 1) bench.files.failRename(err::kWriteProtect);
    // No RETURN comes before X, because a failure goes straight to the main menu and not back to
    // the set-up choices.
    bench.keys.type("ESCX");
    EXPECT_EQ(bench.run<MainMenu>().next, "") << failure;
    EXPECT_TRUE(bench.saw(errorLine(err::kWriteProtect, MainMenu::kWriteDriveFile))) << failure;
    EXPECT_EQ(bench.count(kTitle), 2) << failure;
    EXPECT_EQ(bench.drives.read(kDiskDrive), before) << failure;
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(bench.drives.root())) {
      left.insert(entry.path().filename().string());
    }
    // C is there because the drive folder is made before DISKDRVE is written; it stays when the
    // write fails.
    EXPECT_EQ(left, (std::set<std::string>{"A", "B", "C", kDiskDrive})) << "no temporary file left";
  }
}

// Setting the drive with each file operation failing in turn: the error line
// and the menu again; DISKDRVE old or new, no temporary file left.
TEST(MainMenu, EveryFailingOperationOfADriveSettingKeepsTheOldDiskdrveOrWritesTheNew) {
  test::FaultScenario scenario;
  scenario.prepare = [](TestBench& bench) {
    bench.drives.setDataDrive('B');
    bench.keys.type("ESC\rX");
  };
  scenario.run = test::runs<MainMenu>();
  // After a failure the program stands at the main menu, where X alone ends it.
  scenario.keysAfterFailure = "X";
  scenario.code = err::kWriteProtect;
  scenario.reaction = {"*** ERROR # 70  AT LINE #", ProgramEnd{"", 0}};  // making the folder, writing the file
  scenario.end = ProgramEnd{"", 0};
  scenario.reactionTo = [](const test::FaultRun& run) -> std::optional<test::Reaction> {
    // The drive shown on the menus: one that cannot be read is shown as not set.
    for (const char* read : {"open DISKDRVE", "read DISKDRVE", "close DISKDRVE"}) {
      // The letter is read only to be shown here, so a failure in reading it gives no error line
      // and the run goes on to its normal end.
      if (run.operation == read) return test::Reaction::passedOver(ProgramEnd{"", 0});
    }
    // An operation not named above is left to the general reaction, the error line.
    return std::nullopt;
  };
  test::failEachOperationInTurn(scenario);
}

TEST(MainMenu, DriveFolderThatIsALinkToAFolderIsKept) {
  TestBench bench;
  // The link's target lies inside the temporary root, so it goes away with the bench.
  const auto elsewhere = bench.drives.root() / "A" / "stick";
  std::filesystem::create_directory(elsewhere);
  std::filesystem::create_directory_symlink(elsewhere, bench.drives.root() / "K");
  bench.keys.type("ESK\rX");
  bench.run<MainMenu>();
  EXPECT_EQ(bench.drives.read(kDiskDrive), "K\r\n\x1a");
  // is_symlink looks at the link itself, where is_directory would follow it and also accept a real
  // folder put in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(bench.drives.root() / "K"));
}

TEST(MainMenu, DriveFolderThatCannotBeMadeGivesTheErrorLineAndLeavesDiskdrve) {
  TestBench bench;
  bench.drives.setDataDrive('B');
  const std::string before = bench.drives.read(kDiskDrive);
  // A plain file now holds the name D in the root, so a folder of that name cannot be made.
  bench.drives.write("D", "not a folder");
  bench.keys.type("ESDX");
  EXPECT_EQ(bench.run<MainMenu>().next, "");
  const auto lines = bench.transcript();
  // Only the number of the step is looked for, so the test does not depend on which error code the
  // failure carries.
  const bool sawErrorAtFolderStep =
      std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find(std::to_string(MainMenu::kCreateDriveFolder)) != std::string::npos;
      });
  EXPECT_TRUE(sawErrorAtFolderStep);
  EXPECT_EQ(bench.count(kTitle), 2);
  // The folder comes first, so a failure there must stop the setting before DISKDRVE is touched.
  EXPECT_EQ(bench.drives.read(kDiskDrive), before);
}

}  // namespace
}  // namespace zorp
