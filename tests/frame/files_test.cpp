#include "frame/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "frame/errors.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::failureCode;

using test::FaultFileSystem;
using test::TempDriveRoot;


class FilesTest : public ::testing::Test {
 protected:
  TempDriveRoot drives;
  std::unique_ptr<FileSystem> posix =
      makePosixFileSystem(drives.root().string(), drives.root().string());
  FaultFileSystem fs{*posix};
};

TEST_F(FilesTest, SequentialFileOfTwoLines) {
  TextWriter writer(fs, "B:TWO.LST");
  writer.print("ABC");
  writer.print("4");
  writer.close();
  EXPECT_EQ(drives.read('B', "TWO.LST"), "ABC\r\n4\r\n\x1a");
}

TEST_F(FilesTest, WriterTracksColumnsAndZonesHaveNoEnd) {
  TextWriter writer(fs, "B:ZONES.LST");
  writer.print("", Sep::kZone);
  EXPECT_EQ(writer.column(), 15);
  writer.print(53L, Sep::kNone);
  writer.print("AT", Sep::kZone);
  for (int i = 0; i < 4; ++i) writer.print("X", Sep::kZone);
  EXPECT_EQ(writer.column(), 85);
  writer.print(-1.5, Precision::kDouble);
  EXPECT_EQ(writer.column(), 1);
  writer.close();
  std::string expected = std::string(14, ' ') + " 53 AT" + std::string(8, ' ');
  for (int i = 0; i < 4; ++i) expected += "X" + std::string(13, ' ');
  EXPECT_EQ(drives.read('B', "ZONES.LST"), expected + "-1.5 \r\n\x1a");
}

TEST_F(FilesTest, DestructorClosesWithTheMark) {
  { TextWriter writer(fs, "B:AUTO.LST"); writer.print("X"); }
  EXPECT_EQ(drives.read('B', "AUTO.LST"), "X\r\n\x1a");
}

TEST_F(FilesTest, AppendWritesOverTheOldMark) {
  drives.write('B', "LOG.LST", "A\r\n\x1a");
  TextWriter writer(fs, "B:LOG.LST", OpenMode::kAppend);
  writer.print("B");
  writer.close();
  EXPECT_EQ(drives.read('B', "LOG.LST"), "A\r\nB\r\n\x1a");
}

TEST_F(FilesTest, TextItems) {
  drives.write('B', "ITEMS.LST",
               "  ABC  ,\"Q, \" ,\"\"\r\n\n\t12 ,-3\r\n\r\nLAST\r\n\x1aHIDDEN\r\n");
  TextReader reader(fs, "B:ITEMS.LST");
  EXPECT_EQ(reader.readItem(), "ABC");
  EXPECT_EQ(reader.readItem(), "Q, ");
  EXPECT_EQ(reader.readItem(), "");  // the empty quoted item
  EXPECT_EQ(reader.readNumber(), 12);
  EXPECT_EQ(reader.readNumber(), -3);
  EXPECT_EQ(reader.readItem(), "");  // an empty line
  EXPECT_EQ(reader.readItem(), "LAST");
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(failureCode([&] { reader.readItem(); }), err::kInputPastEnd);
}

TEST_F(FilesTest, LinesAndThePhysicalEnd) {
  drives.write('B', "LINES.LST", "  A, \"B\"\r\nSECOND\nTHIRD");
  TextReader reader(fs, "B:LINES.LST");
  EXPECT_EQ(reader.readLine(), "  A, \"B\"");
  EXPECT_EQ(reader.readLine(), "SECOND");
  EXPECT_FALSE(reader.atEnd());
  EXPECT_EQ(reader.readItem(), "THIRD");
  EXPECT_EQ(failureCode([&] { reader.readLine(); }), err::kInputPastEnd);
}

TEST_F(FilesTest, ReaderOfMissingOrEmptyFile) {
  EXPECT_EQ(failureCode([&] { TextReader reader(fs, "B:NONE.LST"); }), err::kFileNotFound);
  drives.write('B', "EMPTY.LST", "\x1a");
  TextReader reader(fs, "B:EMPTY.LST");
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(failureCode([&] { reader.readItem(); }), err::kInputPastEnd);
}

TEST_F(FilesTest, RandomFileBeyondTheEnd) {
  RandomFile file(fs, "B:NEW.AGE", 96);
  EXPECT_TRUE(file.createdByOpen());
  EXPECT_EQ(file.read(1), Record(96));  // a new file reads as zero bytes
  Record record(96);
  record.set(TextField{0, 12}, "ACME");
  file.write(3, record);
  EXPECT_EQ(file.recordCount(), 3);
  EXPECT_EQ(drives.read('B', "NEW.AGE").size(), 3u * 96);
  EXPECT_EQ(file.read(3), record);
  EXPECT_EQ(file.read(2), Record(96));
  EXPECT_EQ(file.read(9), Record(96));
  EXPECT_EQ(failureCode([&] { file.read(0); }), err::kBadRecordNumber);
  file.close();
  EXPECT_EQ(failureCode([&] { file.read(1); }), err::kBadFileNumber);
}

TEST_F(FilesTest, RandomFilePartlyBeyondTheEnd) {
  drives.write('B', "SHORT.KEY", std::string(57 + 10, 'x'));
  RandomFile file(fs, "B:SHORT.KEY", 57);
  EXPECT_FALSE(file.createdByOpen());
  EXPECT_EQ(file.recordCount(), 2);
  Record second = file.read(2);
  EXPECT_EQ(second.bytes(0, 10), std::string(10, 'x'));
  EXPECT_EQ(second.bytes(10, 47), std::string(47, '\0'));
}

TEST_F(FilesTest, RewriteReplacesTheWholeFile) {
  drives.write('B', "ACME.ABV", "OLD\r\n\x1a");
  rewriteTextFile(fs, "B:ACME.ABV", [](TextWriter& w) { w.print("NEW"); w.print("LIST"); });
  EXPECT_EQ(drives.read('B', "ACME.ABV"), "NEW\r\nLIST\r\n\x1a");
  EXPECT_FALSE(drives.exists('B', "ACME.ABV~"));
}

TEST_F(FilesTest, FailedRewriteKeepsTheOldFile) {
  const std::string old = "OLD\r\n\x1a";
  auto writeThree = [](TextWriter& w) { w.print("1"); w.print("2"); w.print("3"); };
  for (int nth = 1; nth <= 4; ++nth) {  // three lines and the mark
    drives.write('B', "ACME.HED", old);
    fs.failWrite(nth);
    EXPECT_EQ(failureCode([&] { rewriteTextFile(fs, "B:ACME.HED", writeThree); }), 61) << nth;
    EXPECT_EQ(drives.read('B', "ACME.HED"), old) << nth;
    EXPECT_FALSE(drives.exists('B', "ACME.HED~")) << nth;
  }
  fs.failRename();
  EXPECT_EQ(failureCode([&] { rewriteTextFile(fs, "B:ACME.HED", writeThree); }), 57);
  EXPECT_EQ(drives.read('B', "ACME.HED"), old);
  EXPECT_FALSE(drives.exists('B', "ACME.HED~"));
  rewriteTextFile(fs, "B:ACME.HED", writeThree);
  EXPECT_EQ(drives.read('B', "ACME.HED"), "1\r\n2\r\n3\r\n\x1a");
}

TEST_F(FilesTest, RandomRewrite) {
  drives.write('B', "ACME.TOT", std::string(128, 'o'));
  drives.write('B', "ACME.TOT~", std::string(300, 's'));  // left by an earlier failure
  Record record(64);
  record.set(TextField{0, 4}, "CAT1");
  fs.diskFullAfter(64);
  auto writeTwo = [&](RandomFile& f) { f.write(1, record); f.write(2, record); };
  EXPECT_EQ(failureCode([&] { rewriteRandomFile(fs, "B:ACME.TOT", 64, writeTwo); }), 61);
  EXPECT_EQ(drives.read('B', "ACME.TOT"), std::string(128, 'o'));
  EXPECT_EQ(drives.read('B', "ACME.TOT~"), std::string(300, 's')) << "not ours: left alone";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drives.drive('B')),
                          std::filesystem::directory_iterator()), 2)
      << "the new file of the failed rewrite is removed";
  fs.diskFullAfter(-1);
  rewriteRandomFile(fs, "B:ACME.TOT", 64, writeTwo);
  std::string bytes = drives.read('B', "ACME.TOT");
  ASSERT_EQ(bytes.size(), 128u);
  EXPECT_EQ(bytes.substr(64, 4), "CAT1");
}

TEST_F(FilesTest, RemoveIfExists) {
  removeIfExists(fs, "B:NONE.BIL");
  drives.write('B', "OLD.BIL", "x");
  removeIfExists(fs, "B:OLD.BIL");
  EXPECT_FALSE(drives.exists('B', "OLD.BIL"));
  EXPECT_EQ(failureCode([&] { removeIfExists(fs, "C:OLD.BIL"); }), err::kDiskNotReady);
}

TEST_F(FilesTest, FaultFileSystemFailsTheChosenOperation) {
  fs.failOpen(".KEY", err::kWriteProtect);
  EXPECT_EQ(failureCode([&] { RandomFile f(fs, "B:ACME.KEY", 57); }), err::kWriteProtect);
  EXPECT_FALSE(drives.exists('B', "ACME.KEY"));
  RandomFile names(fs, "B:ACME.ADD", 128);
  int before = fs.writes();
  fs.failWrite(2, err::kDeviceIo);
  names.write(1, Record(128));
  EXPECT_EQ(failureCode([&] { names.write(2, Record(128)); }), err::kDeviceIo);
  names.write(3, Record(128));
  EXPECT_EQ(fs.writes() - before, 3);
  EXPECT_EQ(names.recordCount(), 3);
}

TEST_F(FilesTest, FailedOpenAlsoFailsTheExistenceTest) {
  drives.write('B', "ACME.KEY", "x");
  fs.failOpen(".key", err::kDiskNotReady);
  EXPECT_EQ(failureCode([&] { fs.exists("B:ACME.KEY"); }), err::kDiskNotReady);
  fs.failOpen(".KEY", err::kFileNotFound);
  EXPECT_FALSE(fs.exists("B:ACME.KEY"));
  fs.failOpen("", err::kDeviceIo);
  EXPECT_EQ(failureCode([&] { TextReader r(fs, "DISKDRVE"); }), err::kDeviceIo);
  fs.failOpen("", 0);
  EXPECT_TRUE(fs.exists("B:ACME.KEY"));
}

}  // namespace
}  // namespace zorp
