/*
 * Checks the text files DISKDRVE, whose first item names the data drive, and FILENAME, which hands
 * a name and a code to a following program. The fixture gives each test its own temporary folder,
 * reached both directly and through the file system, so a test can plant bytes for the readers and
 * inspect what the writer left. The code from readHandOff goes on to handOffProgram, which picks a
 * program name. Failures are thrown, and failureCode turns them into numbers to compare.
 */
#include "frame/drive.h"

#include <gtest/gtest.h>

#include <functional>

#include "frame/errors.h"
#include "tests/support/kill_points.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::failureCode;

using test::TempDriveRoot;


class DriveTest : public ::testing::Test {
 protected:
  // Declared before fs, because members are initialized in this order and fs is built from the
  // root of drives.
  TempDriveRoot drives;
  std::unique_ptr<FileSystem> fs =
      makePosixFileSystem(drives.root().string(), drives.root().string());
};

TEST_F(DriveTest, DataDriveIsTheFirstItem) {
  drives.setDataDrive('B');
  EXPECT_EQ(readDataDrive(*fs), "B");
  // Leading blanks are skipped and the comma ends the item, so only C comes back.
  drives.write("DISKDRVE", "  C,IGNORED\r\nD\r\n\x1a");
  EXPECT_EQ(readDataDrive(*fs), "C");
}

TEST_F(DriveTest, MissingOrEmptyDriveFileFails) {
  EXPECT_EQ(failureCode([&] { readDataDrive(*fs); }), err::kFileNotFound);
  // The last literal is split because \x1aB would be read as one hex escape; its B lies behind the
  // end mark and must not be found.
  for (const char* empty : {"", "\x1a", " \n\t", "\x1a" "B\r\n"}) {
    drives.write("DISKDRVE", empty);
    EXPECT_EQ(failureCode([&] { readDataDrive(*fs); }), err::kInputPastEnd) << empty;
  }
}

TEST_F(DriveTest, DataPath) {
  EXPECT_EQ(dataPath("B", "ACME", ".KEY"), "B:ACME.KEY");
  EXPECT_EQ(dataPath("B", "ACME", "0.CDE"), "B:ACME0.CDE");
}

TEST_F(DriveTest, HandOffFileHasTwoLines) {
  // The older text is longer, so any tail left from it would show in the comparison.
  drives.write("FILENAME", "OLDER STUFF THAT IS LONGER\r\n9\r\n\x1a");
  writeHandOff(*fs, HandOff{"ACME", 4});
  EXPECT_EQ(drives.read("FILENAME"), "ACME\r\n4\r\n\x1a");
  HandOff back = readHandOff(*fs);
  EXPECT_EQ(back.name, "ACME");
  EXPECT_EQ(back.code, 4);
}

// A stop at any operation of writing FILENAME over an older one leaves the
// older one or the new one, never half of either, and the sort reads it.
TEST_F(DriveTest, HandOffFileIsWrittenWhole) {
  const std::string older = "OLDNAME\r\n1\r\n\x1a";
  const int operations = test::forEachKillPoint(
      [&] { drives.write("FILENAME", older); },
      [&](FileSystem& dying) { writeHandOff(dying, HandOff{"ACME", 4}); },
      [&](int killAt) {
        const std::string now = drives.read("FILENAME");
        EXPECT_TRUE(now == older || now == "ACME\r\n4\r\n\x1a") << "kill at " << killAt;
        EXPECT_NO_THROW(readHandOff(*fs)) << "kill at " << killAt;
      },
      *fs);
  EXPECT_GT(operations, 2);
  EXPECT_EQ(drives.read("FILENAME"), "ACME\r\n4\r\n\x1a");
}

TEST_F(DriveTest, HandOffWrittenByOthers) {
  drives.write("FILENAME", "SMITHCO\r\n 2 \r\n\x1a");
  EXPECT_EQ(readHandOff(*fs).code, 2);
  // A half rounds up here: 2.5 gives 3, where rounding to even would give 2.
  drives.write("FILENAME", "SMITHCO\r\n2.5\r\n");
  EXPECT_EQ(readHandOff(*fs).code, 3);
  drives.write("FILENAME", "SMITHCO\r\n");
  EXPECT_EQ(failureCode([&] { readHandOff(*fs); }), err::kInputPastEnd);
  // readHandOff accepts such a name unchanged; the refusal comes when a path built from it reaches
  // the file system.
  drives.write("FILENAME", "../../ETC\r\n1\r\n");
  HandOff hostile = readHandOff(*fs);
  EXPECT_EQ(failureCode([&] { fs->exists(dataPath("B", hostile.name, ".KEY")); }),
            err::kBadFileName);
}

TEST_F(DriveTest, HandOffCodeBeyondEveryProgramStartsDataEntry) {
  for (const char* code : {"40000", "-99999", "1E39", "1E999", "-1D400"}) {
    drives.write("FILENAME", std::string("ACME\r\n") + code + "\r\n\x1a");
    int failure = failureCode([&] { EXPECT_EQ(handOffProgram(readHandOff(*fs).code), "ZORPIN"); });
    EXPECT_EQ(failure, 0) << code;
  }
}

TEST_F(DriveTest, MissingHandOffFile) {
  EXPECT_EQ(failureCode([&] { readHandOff(*fs); }), err::kFileNotFound);
}

TEST(HandOffProgram, Codes) {
  EXPECT_EQ(handOffProgram(1), "ZORPIN");
  EXPECT_EQ(handOffProgram(2), "ZORPRPT");
  EXPECT_EQ(handOffProgram(3), "ZORPRPTP");
  EXPECT_EQ(handOffProgram(4), "ZORPAGE");
  EXPECT_EQ(handOffProgram(5), "ZORPEDG");
  for (int other : {0, 6, -1, 99}) EXPECT_EQ(handOffProgram(other), "ZORPIN") << other;
}

}  // namespace
}  // namespace zorp
