// The heading line split and the heading and summary file records.

#include <gtest/gtest.h>

#include <string>

#include "frame/filesystem.h"
#include "frame/record.h"
#include "datafiles/ledger_files.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

// Checks how a category heading is split over two short lines, and how the heading and summary
// files lay out their records. The split is tested on plain strings filled to 30 characters by
// this helper. The file tests write through HeadingFile or SummaryFile, let the object close, and
// then compare the bytes on the temporary drive. Several of them also check that a write leaves
// the neighbouring fields and records alone.
std::string pad(const std::string& text, std::size_t width = 30) {
  std::string field = text;
  field.resize(width, ' ');
  return field;
}

TEST(SplitHeading, FollowsTheBlankRuleTwice) {
  struct Case { std::string text, first, second; };
  const Case cases[] = {
      {"OFFICE SUPPLIES AND POSTAGE", "OFFICE", "SUPPLIES"},
      {"FINANCE CHARGE", "FINANCE", "CHARGE"},
      // A word over 12 letters: its first 12, the 13th is lost, the next 12 follow.
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKL", "NOPQRSTUVWXY"},
      {"", "   ", "   "},  // all blanks: a piece ends at its 4th character
      // A blank before the 4th character does not end a piece.
      {"AB CD EFGH", "AB CD", "EFGH"},
      // Without a blank the piece is 12 characters and the 13th is skipped.
      {"ABCDEFGHIJKL MNO", "ABCDEFGHIJKL", "MNO"},
      {"FEES", "FEES", "   "},
  };
  for (const Case& c : cases) {
    // In "AB CD EFGH" the blank at character 3 is too early to end the piece; the one at character
    // 6 ends it and is dropped, and the second piece starts at character 7. Anything after the
    // second piece is lost.
    const auto [first, second] = splitHeading(pad(c.text));
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
  }
}

class LedgerFilesTest : public ::testing::Test {
 protected:
  // Cuts one record out of the file on the drive, with r counted from 1: record 2 starts at byte
  // 114. It reads the disk and not the open object, so the tests close the summary file before
  // they call it.
  Record summaryRecord(int r) {
    const std::string bytes = drives.read('B', "ACME.SUM");
    Record record(kSummaryRecordLength);
    record.setBytes(0, bytes.substr((r - 1) * kSummaryRecordLength, kSummaryRecordLength));
    return record;
  }
  test::TempDriveRoot drives;
  std::unique_ptr<FileSystem> fs =
      makePosixFileSystem(drives.root().string(), drives.root().string());
};

TEST_F(LedgerFilesTest, HeadingLinesAreTwelveBytesAndTheEndMarkIsRecordTwentyThree) {
  {
    HeadingFile headings(*fs, "B", "ACME");
    headings.writeLine(1, "OFFICE");
    headings.writeLine(2, "SUPPLIES AND POSTAGE");
    headings.writeEndMark();
    EXPECT_EQ(headings.readLine(2), "SUPPLIES AND");
  }
  const std::string bytes = drives.read('B', "ACME.HDR");
  // The end mark stands at a fixed place, byte 22 * 12 = 264, however few lines were written, so
  // the file has its full 276 bytes after two lines.
  ASSERT_EQ(bytes.size(), 23u * 12u);
  EXPECT_EQ(bytes.substr(0, 24), "OFFICE      SUPPLIES AND");
  EXPECT_EQ(bytes.substr(24, 12), std::string(12, '\0'));  // records not written stay as they were
  EXPECT_EQ(bytes.substr(22 * 12), "HERE        ");
}

TEST_F(LedgerFilesTest, DescriptorsCarryStopAfterThemAndTheFormatCompletesTheHeader) {
  {
    SummaryFile summary(*fs, "B", "ACME");
    summary.setDescriptor(1, 3, ColumnKind::kSubtotal);
    summary.setDescriptor(2, 3, ColumnKind::kDerived);
    summary.writeFormat(-2);
  }
  const std::string bytes = drives.read('B', "ACME.SUM");
  ASSERT_EQ(bytes.size(), 114u);
  std::string expected = "||||||||.|||" + pad(" 1", 8) + pad("-2", 8);
  // The second descriptor took the place of the STOP written after the first, and its own STOP
  // went into the third slot. The kind follows the column number as 1 for a subtotal and 2 for a
  // derived column.
  expected += pad(" 3, 1", 8) + pad(" 3, 2", 8) + pad("STOP", 8);
  expected += std::string(112 - expected.size(), '\0');
  expected += std::string("\x01\x00", 2);
  EXPECT_EQ(bytes, expected);
}

TEST_F(LedgerFilesTest, TheTenthDescriptorHasNoStopAfterIt) {
  SummaryFile summary(*fs, "B", "ACME");
  for (int c = 1; c <= 10; ++c) summary.setDescriptor(c, c, ColumnKind::kSubtotal);
  EXPECT_THROW(summary.setDescriptor(11, 10, ColumnKind::kDerived), Failure);
  summary.close();
  const Record header = summaryRecord(1);
  // The slots are 8 bytes wide from byte 28, so the tenth fills bytes 100 to 107. A STOP after it
  // would run over the 4 bytes left before the status at 112.
  EXPECT_EQ(header.bytes(28 + 9 * 8, 8), " 10, 1  ");
  EXPECT_EQ(header.bytes(108, 4), std::string(4, '\0'));
  EXPECT_EQ(header.get(summary_field::kStatus), 1);
}

TEST_F(LedgerFilesTest, AddressProgramWritesKeepTheRestOfTheRecord) {
  {
    SummaryFile summary(*fs, "B", "ACME");
    summary.setDescriptor(1, 1, ColumnKind::kSubtotal);
    summary.writeFormat(1);
  }
  Record card(kSummaryRecordLength);
  card.set(summary_field::kName, "CLIENT");
  // The file is exactly one record long at this point, so the appended bytes become record 2.
  drives.write('B', "ACME.SUM",
               drives.read('B', "ACME.SUM") + std::string(card.bytes(0, kSummaryRecordLength)));
  {
    SummaryFile summary(*fs, "B", "ACME");
    summary.markDeleted(2);
    // Record 1 is the header. If this call were not passed over, the header's status would become
    // 32000 instead of staying 1.
    summary.markDeleted(1);  // record numbers up to 1 are passed over
    summary.markDeleted(0);
    summary.setNewNameFileCount();
  }
  const Record header = summaryRecord(1);
  EXPECT_EQ(header.get(summary_field::kName), "||||||||.|||");
  EXPECT_EQ(header.get(summary_field::kCount), " 1      ");
  EXPECT_EQ(header.get(summary_field::kColumnCount), " 1      ");
  EXPECT_EQ(header.get(summary_field::kStatus), 1);
  const Record client = summaryRecord(2);
  EXPECT_EQ(client.get(summary_field::kName), pad("CLIENT", 12));
  EXPECT_EQ(client.get(summary_field::kStatus), 32000);
}

TEST_F(LedgerFilesTest, NewNameFileCountOnAnEmptySummaryFileWritesOnlyTheCount) {
  { SummaryFile(*fs, "B", "ACME").setNewNameFileCount(); }
  std::string expected(114, '\0');
  // The count takes bytes 12 to 19. The name, the column count and the status stay zero, so this
  // call alone does not make a complete header.
  expected.replace(12, 8, " 1      ");
  EXPECT_EQ(drives.read('B', "ACME.SUM"), expected);
}

}  // namespace
}  // namespace zorp
