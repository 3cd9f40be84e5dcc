// ZORPIN start-up: the billing code file name, the name file checks and the
// hand-off to the sort, new and old bill files, drives, names and period dates.
#include "tests/entry/entry_scenario.h"

#include "datafiles/bill_file.h"
#include "datafiles/period_dates.h"
#include "datafiles/practice_lock.h"
#include "frame/drive.h"
#include "frame/screen_texts.h"

namespace zorp::test {
namespace {

using EntryStartup = EntryScenario;

TEST_F(EntryStartup, NewBillFileReachesTheBillingNamePromptAndEndsWithDone) {
  // "///" at the first name prompt ends data entry with no entry made, and the period dates must
  // be on file all the same.
  ProgramEnd end = run(newBills() + "///\rX");
  expectExit(end);
  EXPECT_TRUE(saw("              BILLING NAME?"));
  EXPECT_TRUE(saw("              *** DONE ***"));
  std::optional<BillPeriodDates> dates = findPeriodDates(bench.files, "B", "B:JAN84");
  ASSERT_TRUE(dates);
  EXPECT_EQ(dates->start, "8-1-83");
  EXPECT_EQ(dates->end, "8-31-83");
}

TEST_F(EntryStartup, BillingCodeFileNameLimitsAndNormalisation) {
  // 8 characters and a point are refused, "acme co" is looked for as ACME CO.
  run("\rACMEACME\rAC.ME\racme co\r\rX");
  EXPECT_TRUE(saw("              *** TOO LONG ***"));
  EXPECT_TRUE(saw("              *** NO PERIODS ***"));
  EXPECT_TRUE(saw("              *** B:ACME CO NOT FOUND. YOUR FILES ARE:"));
  EXPECT_TRUE(saw("              B: ACME0   .CDE")) << transcriptText();
}

TEST_F(EntryStartup, MissingNameFileIsReportedAndNotCreated) {
  bench.posix->remove("B:ACME.KEY");
  run("\rACME\rX");
  EXPECT_TRUE(saw("*** YOUR NAME FILE NOT FOUND ON B     PUT YOUR FILE ACME.KEY"));
  EXPECT_TRUE(saw("     ON DRIVE B"));
  // Looking for the name file must not leave an empty one behind, which the next run would find.
  EXPECT_FALSE(exists("ACME.KEY"));
}

TEST_F(EntryStartup, NameFileOutOfOrderGoesToTheSortWithCodeOne) {
  // The names are out of order and the order flag is U in place of the usual S.
  writeClients({"SMITH", "BAKER"}, 'U');
  // No X is typed: the run ends by itself with the hand-off, which holds the practice name and a
  // code for the sort to read.
  ProgramEnd end = run("\rACME\r");
  EXPECT_EQ(end.next, "ZORPSORT");
  EXPECT_TRUE(saw("              --- YOUR NAME FILE IS NOT IN ORDER ---"));
  HandOff handOff = readHandOff(bench.files);
  EXPECT_EQ(handOff.name, "ACME");
  EXPECT_EQ(handOff.code, 1);
}

TEST_F(EntryStartup, BillFileNameChecksAndDriveLetters) {
  // 9 characters, a point, a slash; a drive outside A to L; drive C not ready.
  run("\rACME\rNN" "MCB" "JANUARY84\rJAN.84\rJAN/84\rJANUARY8\r8-1-83\r8-31-83\r///\rX");
  EXPECT_TRUE(saw("              *** NEED LETTER BETWEEN 'A' & 'L' ***"));
  EXPECT_TRUE(saw("              *** DRIVE C: NOT READY/AVAILABLE"));
  EXPECT_TRUE(saw("              *** TOO LONG ***"));
  EXPECT_TRUE(saw("              *** NO PERIODS ***"));
  EXPECT_TRUE(saw("              *** NO SLASHES ***"));
  EXPECT_TRUE(exists("JANUARY8.BIL"));
  run(newBills("acme  co") + "///\rX");
  EXPECT_TRUE(exists("ACME CO.BIL")) << "8 characters, blanks reduced to one";
  // The drive test writes a file of this name and must remove it again.
  EXPECT_FALSE(exists("TESTXXXX"));
}

TEST_F(EntryStartup, PeriodDateForm) {
  // The start date is asked four times: month 13, a one-digit year and a four-digit year are
  // refused, then 12-31-83 is taken.
  run(newBills("JAN84", "13-1-83\r8-1-8\r10-10-1983\r12-31-83", "1-1-84") + "///\rX");
  EXPECT_EQ(count("   *** MUST BE IN THE FORM OF 8-9-83 ***"), 3);
  std::optional<BillPeriodDates> dates = findPeriodDates(bench.files, "B", "B:JAN84");
  ASSERT_TRUE(dates);
  EXPECT_EQ(*dates, (BillPeriodDates{"12-31-83", "1-1-84"}));
}

TEST_F(EntryStartup, MissingOldBillFileListsTheDriveAndLeavesNoFile) {
  // FEB84 is created first so that the drive has a bill file to list. "///" returns to the opening
  // menu, where the leading RETURN of oldBills starts over in the same run.
  run(newBills("FEB84") + "///\r" + oldBills("MAR84") + "\rX");
  EXPECT_TRUE(saw("              *** I CAN'T FIND THAT FILE ON THAT DRIVE ***"));
  EXPECT_TRUE(saw("                Your Files On B Are:"));
  EXPECT_TRUE(saw("               FEB84   .BIL"));
  EXPECT_FALSE(exists("MAR84.BIL"));
  EXPECT_FALSE(exists("MAR84.DSC"));
}

TEST_F(EntryStartup, DamagedOldBillFileIsReportedTheSameWayAndKept) {
  // 84 bytes are exactly two records of 42, so the length looks right and the file has to be
  // refused for what it holds.
  const std::string damaged(84, 'x');
  bench.drives.write('B', "MAR84.BIL", damaged);
  run(oldBills("MAR84") + "\rX");
  EXPECT_TRUE(saw("              *** I CAN'T FIND THAT FILE ON THAT DRIVE ***"));
  EXPECT_EQ(file("MAR84.BIL"), damaged);
}

TEST_F(EntryStartup, NoBillFilesOnTheDriveGoesToTheOpeningMenu) {
  // With nothing to list the program goes straight to the opening menu, so X follows without the
  // RETURN that the tests with a listing need.
  ProgramEnd end = run(oldBills("MAR84") + "X");
  expectExit(end);
  EXPECT_TRUE(saw("***  THERE ARE NO FILES OF THIS TYPE ON THAT DISK ***"));
}

TEST_F(EntryStartup, ExistingNewFileIsRefusedAndKeepsItsDates) {
  // The second request carries other dates, which must not replace those stored for the existing
  // file.
  run(newBills() + "SMITH\r1LTR\r\r///\r" + newBills("JAN84", "9-1-83", "9-30-83") + "\rX");
  EXPECT_TRUE(saw("              ***  SORRY, THAT FILE ALREADY EXISTS ON THAT DRIVE ***"));
  EXPECT_EQ(*findPeriodDates(bench.files, "B", "B:JAN84"), (BillPeriodDates{"8-1-83", "8-31-83"}));
}

TEST_F(EntryStartup, OldBillFileTakesItsDatesOrAsksForThem) {
  // The entry was typed without a date, so the summary of the last entry shows BLANK. The period
  // dates come from the date file and are not asked for.
  run(newBills() + "SMITH\r1LTR\r\r///\r" + oldBills() + "///\rX");
  EXPECT_TRUE(saw("   Your Last Entry Was #  2 :"));
  EXPECT_TRUE(saw("   Name: SMITH        |  Date: BLANK |  Amount & Code:  1  LTR")) << transcriptText();
  EXPECT_FALSE(saw("              *** DATES NOT FOUND.  PLEASE ENTER ***"));

  // Without the date file the same bill file still opens, but both dates are asked for and stored
  // again.
  bench.posix->remove("B:FILEDATE");
  run(oldBills() + "8-1-83\r8-31-83\r///\rX");
  EXPECT_TRUE(saw("              *** DATES NOT FOUND.  PLEASE ENTER ***"));
  EXPECT_EQ(*findPeriodDates(bench.files, "B", "B:JAN84"), (BillPeriodDates{"8-1-83", "8-31-83"}));
}

TEST_F(EntryStartup, MissingAddressFileReturnsToTheOpeningMenu) {
  bench.posix->remove("B:ACME.ADD");
  // With both dates empty newBills gives 17 characters: 15 up to the RETURN behind JAN84 and one
  // RETURN for each date.
  ProgramEnd end = run(newBills("JAN84", "", "").substr(0, 17) + "X");
  expectExit(end);
  EXPECT_TRUE(saw("              *** ADDRESS FILE NOT FOUND. ENTER THEM THROUGH MAIN MENU ***"));
  EXPECT_FALSE(exists("ACME.ADD"));
}

TEST_F(EntryStartup, PrintedCopyHeadingAndDates) {
  // The keys are written out because newBills always answers N to the printed copy, where this run
  // needs Y.
  run("\rACME\rYC\rNB" "JAN84\r8-1-83\r8-31-83\r///\rX");
  const std::string& printed = bench.printer.received();
  EXPECT_NE(printed.find("   YOUR FILE NAME AND DRIVE IS:  B:JAN84\r\n"), std::string::npos);
  EXPECT_NE(printed.find(std::string(28, ' ') + "STARTING DATE: 8-1-83\r\n"), std::string::npos);
  EXPECT_NE(printed.find(std::string(28, ' ') + "ENDING DATE: 8-31-83\r\n"), std::string::npos);
}

TEST_F(EntryStartup, APracticeOrBillFileInUseIsRefused) {
  {
    // The block limits the practice lock to the first run; held longer, it would stop the second
    // run before the bill file question.
    PracticeLock other;
    ASSERT_TRUE(other.takePractice(*bench.posix, "B", "ACME"));
    run("\rACME\r\rX");
    EXPECT_TRUE(saw("              " + std::string(kPracticeInUseNotice)));
    // The refusal has to come before the printed copy question, the next one after the practice
    // name.
    EXPECT_FALSE(saw("              Do You Want A Printed Copy Of Your Input? Y/N"));
  }
  PracticeLock merging;
  ASSERT_TRUE(merging.takeBillFile(*bench.posix, "B:JAN84"));
  // The first 15 characters end with the RETURN behind JAN84, so no dates are typed. The refused
  // name must not create a bill file either.
  run(newBills().substr(0, 15) + "\r\rX");  // up to the bill file name
  EXPECT_TRUE(saw("              " + std::string(kBillFileInUseNotice)));
  EXPECT_FALSE(exists("JAN84.BIL"));
}

}  // namespace
}  // namespace zorp::test
