// The period date file: the first record of a new file, the lookup by the
// designation's own length, and stores that never touch another bill file's dates.

#include "datafiles/period_dates.h"

#include <gtest/gtest.h>

// Data entry reads the bill file's period dates and the ageing file's period
// ending dates in one program: the two headers must compile side by side.
#include "datafiles/ageing_file.h"

#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::TempDriveRoot;

// Builds one 26-byte date record: 10 for the designation, 8 for the start and 8 for the end.
// "B:JAN84" has 7 characters and gets 3 blanks. No text may be longer than its field, as the
// unsigned subtraction would wrap round.
std::string dateRecord(const std::string& designation, const std::string& start,
                       const std::string& end) {
  auto pad = [](std::string text, std::size_t width) { return text + std::string(width - text.size(), ' '); };
  return pad(designation, 10) + pad(start, 8) + pad(end, 8);
}

// Builds record 1, with the count as text in the first 10 bytes and 16 blanks filling it up to 26.
// The count is the number of the last record, not the number of date records: " 3" goes with a
// single one.
std::string countRecord(const std::string& count) {
  return count + std::string(10 - count.size(), ' ') + std::string(16, ' ');
}

class PeriodDatesTest : public ::testing::Test {
 protected:
  // Must stay declared before fs, whose initializer calls drives.root(); members are initialized
  // in the order of declaration.
  TempDriveRoot drives;
  std::unique_ptr<FileSystem> fs = makePosixFileSystem(drives.root().string(), drives.root().string());
  void writeFile(const std::string& bytes) { drives.write('A', "FILEDATE", bytes); }
};

TEST_F(PeriodDatesTest, ANewFileGetsItsFirstDateRecordInRecordThree) {
  storePeriodDates(*fs, "A", "B:JAN84", {"1-1-84", "1-31-84"});
  std::string file = drives.read('A', "FILEDATE");
  // Three records of 26 bytes make 78: the count at offset 0, an unused record at 26 and the dates
  // at 52.
  ASSERT_EQ(file.size(), 3u * 26);
  EXPECT_EQ(file.substr(0, 10), " 3        ");
  // Record 2 is never given any dates. In a file made by the store it holds zero bytes, whereas
  // the files written by hand below have blanks there.
  EXPECT_EQ(file.substr(26, 26), std::string(26, '\0'));
  EXPECT_EQ(file.substr(52), dateRecord("B:JAN84", "1-1-84", "1-31-84"));
  EXPECT_EQ(findPeriodDates(*fs, "A", "B:JAN84"), (BillPeriodDates{"1-1-84", "1-31-84"}));
}

TEST_F(PeriodDatesTest, LookupComparesOnlyTheDesignationsOwnLength) {
  writeFile(countRecord(" 3") + std::string(26, ' ') + dateRecord("B:JAN84", "1-1-84", "1-31-84"));
  // Only 5 characters are compared, so "B:JAN" matches the record of "B:JAN84". The reverse does
  // not hold: "B:JAN845" meets a blank in its eighth place and finds nothing.
  EXPECT_EQ(findPeriodDates(*fs, "A", "B:JAN"), (BillPeriodDates{"1-1-84", "1-31-84"}));
  EXPECT_EQ(findPeriodDates(*fs, "A", "B:JAN84"), (BillPeriodDates{"1-1-84", "1-31-84"}));
  EXPECT_EQ(findPeriodDates(*fs, "A", "B:JAN845"), std::nullopt);
  EXPECT_EQ(findPeriodDates(*fs, "A", "C:JAN84"), std::nullopt);
}

TEST_F(PeriodDatesTest, ADesignationsOwnRecordWinsOverALongerOne) {
  // The longer designation stands first, in record 3. A lookup that stopped at the first match on
  // 5 characters would return the 1984 dates for "B:JAN".
  writeFile(countRecord(" 4") + std::string(26, ' ') +
            dateRecord("B:JAN84", "1-1-84", "1-31-84") + dateRecord("B:JAN", "1-1-85", "1-31-85"));
  EXPECT_EQ(findPeriodDates(*fs, "A", "B:JAN"), (BillPeriodDates{"1-1-85", "1-31-85"}));
  EXPECT_EQ(findPeriodDates(*fs, "A", "B:JAN84"), (BillPeriodDates{"1-1-84", "1-31-84"}));
}

TEST_F(PeriodDatesTest, StoringNeverOverwritesAnotherBillFilesDates) {
  std::string before = countRecord(" 3") + std::string(26, ' ') +
                       dateRecord("B:JAN84", "1-1-84", "1-31-84");
  writeFile(before);
  // A lookup of "B:JAN" would match record 3 here, but a store has to match the full designation.
  // It therefore adds record 4 at offset 3 * 26 = 78 and leaves records 2 and 3 byte for byte
  // alone.
  storePeriodDates(*fs, "A", "B:JAN", {"1-1-85", "1-31-85"});
  std::string after = drives.read('A', "FILEDATE");
  EXPECT_EQ(after.substr(0, 10), " 4        ");
  EXPECT_EQ(after.substr(26, 52), before.substr(26, 52));
  EXPECT_EQ(after.substr(78), dateRecord("B:JAN", "1-1-85", "1-31-85"));
}

TEST_F(PeriodDatesTest, StoringAgainOverwritesTheOwnRecordAndAppendDoesNotSearch) {
  storePeriodDates(*fs, "A", "B:MAR", {"3-1-84", "3-31-84"});
  // The second store finds its own record 3 and replaces the dates there, so the file stays at 78
  // bytes.
  storePeriodDates(*fs, "A", "B:MAR", {"3-2-84", "3-30-84"});
  EXPECT_EQ(drives.read('A', "FILEDATE").size(), 3u * 26);
  EXPECT_EQ(findPeriodDates(*fs, "A", "B:MAR"), (BillPeriodDates{"3-2-84", "3-30-84"}));
  // Append takes a new record without looking for an existing one, so B:MAR now stands in both
  // record 3 and record 4.
  appendPeriodDates(*fs, "A", "B:MAR", {"4-1-84", "4-30-84"});
  std::string file = drives.read('A', "FILEDATE");
  EXPECT_EQ(file.substr(0, 10), " 4        ");
  EXPECT_EQ(file.substr(78), dateRecord("B:MAR", "4-1-84", "4-30-84"));
}

TEST_F(PeriodDatesTest, CountsBelowTwoOrBeyondTheFileAreMended) {
  struct Case { std::string count; std::size_t firstNewRecord; };
  // Each file holds just records 1 and 2, so whatever the count says, the lookup must end quietly
  // with nothing and the first store must go to record 3. " 30000" points past the end, "JUNK" is
  // no number and "1E999" overflows a real.
  for (const Case& c : {Case{" 0", 3}, Case{"-5", 3}, Case{"", 3}, Case{" 30000", 3}, Case{"JUNK", 3},
                      Case{"1E999", 3}}) {
    writeFile(countRecord(c.count) + std::string(26, ' '));
    EXPECT_EQ(findPeriodDates(*fs, "A", "B:JAN"), std::nullopt) << c.count;
    storePeriodDates(*fs, "A", "B:JAN", {"1-1-84", "1-31-84"});
    std::string file = drives.read('A', "FILEDATE");
    EXPECT_EQ(file.size(), c.firstNewRecord * 26) << c.count;
    EXPECT_EQ(file.substr(0, 10), " 3        ") << c.count;
  }
  // A count too large for any real still finds the records the file holds.
  writeFile(countRecord("1E999") + std::string(26, ' ') + dateRecord("B:JAN84", "1-1-84", "1-31-84"));
  EXPECT_EQ(findPeriodDates(*fs, "A", "B:JAN"), (BillPeriodDates{"1-1-84", "1-31-84"}));
  storePeriodDates(*fs, "A", "B:FEB", {"2-1-84", "2-29-84"});
  EXPECT_EQ(drives.read('A', "FILEDATE").substr(0, 10), " 4        ");
}

TEST_F(PeriodDatesTest, AMissingFileFindsNothingAndIsNotCreated) {
  EXPECT_EQ(findPeriodDates(*fs, "A", "B:JAN"), std::nullopt);
  EXPECT_FALSE(drives.exists('A', "FILEDATE"));
}

}  // namespace
}  // namespace zorp
