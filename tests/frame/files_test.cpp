/*
 * Exercises the text and random-access file layer by comparing what it does with the raw bytes on
 * disk. Most cases put a file in a temporary drive folder through drives, work on it through a
 * FaultFileSystem wrapped around the POSIX one, then read the bytes back directly. Text files end
 * their lines with CR LF and the whole file with the mark 0x1a; random files are fixed-size
 * records numbered from 1. Failures are compared as error codes that failureCode takes from the
 * callback. The rewrite cases make operations fail on purpose to show that the old file survives.
 */
#include "frame/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "frame/errors.h"
#include "tests/support/fault_loop.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::failureCode;

using test::FaultFileSystem;
using test::TempDriveRoot;


// Member order matters: posix is built from the folder that drives creates, and fs is built from
// *posix. Destruction runs in reverse, so the folder goes last.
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
  // Print zones are 14 columns wide and start at 1, 15, 29 and so on. Empty text with a zone
  // separator therefore still emits 14 blanks.
  EXPECT_EQ(writer.column(), 15);
  // A number prints with a sign position before it and a blank after it, so " 53 " moves the
  // column from 15 to 19. "AT" takes it to 21, and 8 blanks fill up to the next zone at 29.
  writer.print(53L, Sep::kNone);
  writer.print("AT", Sep::kZone);
  for (int i = 0; i < 4; ++i) writer.print("X", Sep::kZone);
  // Four more zones of 14 give 29 + 56 = 85. The writer does not wrap at a screen width of 80.
  EXPECT_EQ(writer.column(), 85);
  // The minus sign takes the place of the leading blank, and the default separator ends the line,
  // which puts the column back to 1.
  writer.print(-1.5, Precision::kDouble);
  EXPECT_EQ(writer.column(), 1);
  writer.close();
  std::string expected = std::string(14, ' ') + " 53 AT" + std::string(8, ' ');
  for (int i = 0; i < 4; ++i) expected += "X" + std::string(13, ' ');
  EXPECT_EQ(drives.read('B', "ZONES.LST"), expected + "-1.5 \r\n\x1a");
}

TEST_F(FilesTest, DestructorClosesWithTheMark) {
  { TextWriter writer(fs, "B:AUTO.LST"); writer.print("X"); }
  // The inner block must end before this read, because the destructor is what writes the mark
  // here.
  EXPECT_EQ(drives.read('B', "AUTO.LST"), "X\r\n\x1a");
}

TEST_F(FilesTest, AppendWritesOverTheOldMark) {
  drives.write('B', "LOG.LST", "A\r\n\x1a");
  TextWriter writer(fs, "B:LOG.LST", OpenMode::kAppend);
  writer.print("B");
  writer.close();
  // The old mark at offset 3 is overwritten by "B". Were it kept, a reader would stop there and
  // never see the appended line.
  EXPECT_EQ(drives.read('B', "LOG.LST"), "A\r\nB\r\n\x1a");
}

TEST_F(FilesTest, TextItems) {
  // Unquoted items lose the blanks around them, while quotes protect a blank or a comma. The lone
  // line feed and the tab before 12 are skipped, but the empty line after -3 counts as an item of
  // its own.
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
  // The mark ends the file for the reader although the bytes of HIDDEN follow it.
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(failureCode([&] { reader.readItem(); }), err::kInputPastEnd);
}

TEST_F(FilesTest, LinesAndThePhysicalEnd) {
  // This file has no end mark, a line ended by a bare line feed, and a last line without an end,
  // so the physical end has to serve as the end of both item and file.
  drives.write('B', "LINES.LST", "  A, \"B\"\r\nSECOND\nTHIRD");
  TextReader reader(fs, "B:LINES.LST");
  // Unlike readItem, readLine keeps leading blanks, commas and quotes as they are.
  EXPECT_EQ(reader.readLine(), "  A, \"B\"");
  EXPECT_EQ(reader.readLine(), "SECOND");
  EXPECT_FALSE(reader.atEnd());
  EXPECT_EQ(reader.readItem(), "THIRD");
  EXPECT_EQ(failureCode([&] { reader.readLine(); }), err::kInputPastEnd);
}

// Items and lines that run across the pieces the reader takes from the file,
// and the end mark in a later piece.
TEST_F(FilesTest, ItemsAcrossPiecesOfALargeFile) {
  const std::string line(30000, 'A');
  const std::string quoted(20000, 'B');
  // The three lines take 3 * 30002 = 90006 bytes, so the quoted item starts far into the file. The
  // comma before its closing quote must not end it.
  drives.write('B', "BIG.LST", line + "\r\n" + line + "\r\n" + line + "\r\n\"" + quoted +
                                   ",\"\r\nLAST\r\n\x1aHIDDEN\r\n");
  TextReader reader(fs, "B:BIG.LST");
  for (int n = 0; n < 3; ++n) EXPECT_EQ(reader.readLine(), line) << "line " << n;
  EXPECT_EQ(reader.readItem(), quoted + ",");
  EXPECT_EQ(reader.readItem(), "LAST");
  EXPECT_TRUE(reader.atEnd());
}

// A huge file without item ends (a damaged DISKDRVE, say) gives a failure at
// the bound instead of being read whole into memory.
TEST_F(FilesTest, HugeItemIsRefusedAtItsBound) {
  drives.write('B', "HUGE.LST", "");
  // The file must exist before truncate can extend it. The LL suffix is needed because 8 << 30
  // does not fit a 32-bit int.
  ASSERT_EQ(::truncate(drives.file('B', "HUGE.LST").c_str(), 8LL << 30), 0);  // 8 GiB of zeros, sparse
  // Both ways of reading have their bound checked, each with a fresh reader at the start of the
  // file.
  for (bool lines : {false, true}) {
    TextReader reader(fs, "B:HUGE.LST");
    EXPECT_EQ(failureCode([&] { lines ? reader.readLine() : reader.readItem(); }), err::kStringTooLong);
  }
  // The first item has exactly kMaxTextItem characters and its CR LF does not count; the second is
  // one character over.
  drives.write('B', "LONG.LST", std::string(kMaxTextItem, 'x') + "\r\n" + std::string(kMaxTextItem + 1, 'y'));
  TextReader reader(fs, "B:LONG.LST");
  EXPECT_EQ(reader.readItem().size(), kMaxTextItem) << "an item of the bound is read";
  EXPECT_EQ(failureCode([&] { reader.readItem(); }), err::kStringTooLong);
}

TEST_F(FilesTest, ReaderOfMissingOrEmptyFile) {
  // The constructor itself fails, so a missing file is noticed before any read.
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
  // Record 3 starts at offset 2 * 96 = 192, so this write makes the file 288 bytes long and leaves
  // records 1 and 2 as a gap that reads as zeros.
  file.write(3, record);
  EXPECT_EQ(file.recordCount(), 3);
  EXPECT_EQ(drives.read('B', "NEW.AGE").size(), 3u * 96);
  EXPECT_EQ(file.read(3), record);
  EXPECT_EQ(file.read(2), Record(96));
  // Reading past the last record gives a zero record, not a failure; only the number 0 is refused
  // below.
  EXPECT_EQ(file.read(9), Record(96));
  EXPECT_EQ(failureCode([&] { file.read(0); }), err::kBadRecordNumber);
  file.close();
  EXPECT_EQ(failureCode([&] { file.read(1); }), err::kBadFileNumber);
}

TEST_F(FilesTest, RandomFilePartlyBeyondTheEnd) {
  drives.write('B', "SHORT.KEY", std::string(57 + 10, 'x'));
  RandomFile file(fs, "B:SHORT.KEY", 57);
  EXPECT_FALSE(file.createdByOpen());
  // 67 bytes are one whole record of 57 and 10 bytes more. The count rounds up to 2, and the rest
  // of record 2 is filled with 47 zero bytes on reading.
  EXPECT_EQ(file.recordCount(), 2);
  Record second = file.read(2);
  EXPECT_EQ(second.bytes(0, 10), std::string(10, 'x'));
  EXPECT_EQ(second.bytes(10, 47), std::string(47, '\0'));
}

TEST_F(FilesTest, RewriteReplacesTheWholeFile) {
  drives.write('B', "ACME.ABV", "OLD\r\n\x1a");
  // The callback only prints; the end mark in the expected bytes comes from the rewrite closing
  // the writer.
  rewriteTextFile(fs, "B:ACME.ABV", [](TextWriter& w) { w.print("NEW"); w.print("LIST"); });
  EXPECT_EQ(drives.read('B', "ACME.ABV"), "NEW\r\nLIST\r\n\x1a");
  EXPECT_FALSE(drives.exists('B', "ACME.ABV~"));
}

// Each file operation of a text and of a random file rewrite failing in turn:
// the old file whole and no temporary file left, or the new file whole.
TEST(FileRewriteFaults, EveryFailingOperationKeepsTheOldFileOrGivesTheNew) {
  Record record(64);
  record.set(TextField{0, 4}, "CAT1");
  const struct {
    const char* what;
    std::function<void(FileSystem&)> rewrite;
  } rewrites[] = {
      {"text", [](FileSystem& fs) {
         rewriteTextFile(fs, "B:ACME.HED", [](TextWriter& w) { w.print("1"); w.print("2"); w.print("3"); });
       }},
      {"random", [&](FileSystem& fs) {
         rewriteRandomFile(fs, "B:ACME.HED", 64, [&](RandomFile& f) { f.write(1, record); f.write(2, record); });
       }},
  };
  for (const auto& rewrite : rewrites) {
    SCOPED_TRACE(rewrite.what);
    test::FaultScenario scenario;
    // The old content is 6 bytes of text for the random rewrite too, which shows that a rewrite
    // does not need valid old records.
    scenario.prepare = [](test::TestBench& bench) { bench.drives.write('B', "ACME.HED", "OLD\r\n\x1a"); };
    scenario.run = test::runs([&](test::TestBench& bench) { rewrite.rewrite(bench.files); });
    scenario.reaction = test::Reaction::toCaller();
    // The lower bound keeps the test from passing with hardly any operation made to fail.
    EXPECT_GT(test::failEachOperationInTurn(scenario), 4);  // open, writes, flush, close, rename
  }
}

TEST_F(FilesTest, RandomRewrite) {
  drives.write('B', "ACME.TOT", std::string(128, 'o'));
  drives.write('B', "ACME.TOT~", std::string(300, 's'));  // left by an earlier failure
  Record record(64);
  record.set(TextField{0, 4}, "CAT1");
  // Room for one record of 64 bytes: the first write succeeds and the second fails with 61, disk
  // full, in the middle of the rewrite.
  fs.diskFullAfter(64);
  auto writeTwo = [&](RandomFile& f) { f.write(1, record); f.write(2, record); };
  EXPECT_EQ(failureCode([&] { rewriteRandomFile(fs, "B:ACME.TOT", 64, writeTwo); }), 61);
  EXPECT_EQ(drives.read('B', "ACME.TOT"), std::string(128, 'o'));
  EXPECT_EQ(drives.read('B', "ACME.TOT~"), std::string(300, 's')) << "not ours: left alone";
  // The two entries are ACME.TOT and ACME.TOT~. As the second name was taken, the rewrite had to
  // use another temporary name, and that file must be gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drives.drive('B')),
                          std::filesystem::directory_iterator()), 2)
      << "the new file of the failed rewrite is removed";
  // A value of -1 lifts the limit, so the same rewrite now goes through.
  fs.diskFullAfter(-1);
  rewriteRandomFile(fs, "B:ACME.TOT", 64, writeTwo);
  std::string bytes = drives.read('B', "ACME.TOT");
  ASSERT_EQ(bytes.size(), 128u);
  // Offset 64 is the start of record 2, so both writes arrived.
  EXPECT_EQ(bytes.substr(64, 4), "CAT1");
}

TEST_F(FilesTest, RemoveIfExists) {
  removeIfExists(fs, "B:NONE.BIL");
  drives.write('B', "OLD.BIL", "x");
  removeIfExists(fs, "B:OLD.BIL");
  EXPECT_FALSE(drives.exists('B', "OLD.BIL"));
  // Only a missing file is tolerated; a drive without a folder still fails.
  EXPECT_EQ(failureCode([&] { removeIfExists(fs, "C:OLD.BIL"); }), err::kDiskNotReady);
}

}  // namespace
}  // namespace zorp
