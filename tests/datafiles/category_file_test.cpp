// The category file: record layout, read and write, the list loader and the list line.

#include <gtest/gtest.h>

#include <string>

#include "frame/filesystem.h"
#include "datafiles/category_file.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

// Checks category records both as raw bytes on a temporary drive and as values handed back by the
// readers. Some tests write through CategoryFile and inspect the bytes, one puts the bytes on the
// drive itself and reads them back, and others go through both calls. Expected text fields pass
// through pad, which fills with blanks or cuts to 30 characters. The last two tests touch no file
// and check the multiplier limits and the printed list line.
std::string pad(const std::string& text, std::size_t width = 30) {
  std::string field = text;
  field.resize(width, ' ');
  return field;
}

class CategoryFileTest : public ::testing::Test {
 protected:
  test::TempDriveRoot drives;
  std::unique_ptr<FileSystem> fs =
      makePosixFileSystem(drives.root().string(), drives.root().string());
};

TEST_F(CategoryFileTest, RecordsAreSixtyFourBytesWithTheFourByteMultiplier) {
  {
    CategoryFile file(*fs, "B", "ACME");
    // Record 2 goes in before record 1, and the file still comes out at 2 * 64 = 128 bytes with
    // each record at (number - 1) * 64. The block ends the file object before the raw bytes are
    // read.
    file.write(2, Category{"SALES", 0.5, "+ TAX:"});
    file.write(1, availableCategory());
  }
  const std::string bytes = drives.read('B', "ACME.TOT");
  ASSERT_EQ(bytes.size(), 128u);
  EXPECT_EQ(bytes.substr(0, 30), pad("CATEGORY AVAILABLE"));
  EXPECT_EQ(bytes.substr(30, 4), std::string(4, '\0'));  // 0 is an exponent byte of 0
  EXPECT_EQ(bytes.substr(34, 30), pad("CATEGORY AVAILABLE"));
  EXPECT_EQ(bytes.substr(64, 30), pad("SALES"));
  // The exponent is the last of the four bytes: 0x80 over a zero mantissa is 0.5, which leaves an
  // exponent byte of 0 free to mean the value 0.
  EXPECT_EQ(bytes.substr(94, 4), std::string("\x00\x00\x00\x80", 4));  // 0.5
  EXPECT_EQ(bytes.substr(98, 30), pad("+ TAX:"));
}

TEST_F(CategoryFileTest, ReadGivesWhatWasWrittenAndRefusesOtherRecordNumbers) {
  CategoryFile file(*fs, "B", "ACME");
  file.write(10, newBalanceForwardCategory());
  file.write(3, Category{std::string(35, 'X'), -99999.99, "R"});
  const Category forward = file.read(10);
  EXPECT_EQ(forward.description, pad("NEW BALANCE FORWARD"));
  EXPECT_EQ(forward.result, pad("FINANCE CHARGE"));
  EXPECT_FALSE(forward.derives());
  const Category third = file.read(3);
  EXPECT_EQ(third.description, std::string(30, 'X'));  // cut to the field
  // Four bytes cannot hold -99999.99 exactly, so the values are compared at float precision.
  EXPECT_FLOAT_EQ(third.multiplier, -99999.99f);
  for (int bad : {0, 11}) {
    EXPECT_THROW(file.read(bad), Failure);
    EXPECT_THROW(file.write(bad, availableCategory()), Failure);
  }
}

// A multiplier whose exponent byte is 0 is 0 and derives nothing, whatever its other bytes.
TEST_F(CategoryFileTest, AMultiplierWithAZeroExponentByteDerivesNothing) {
  drives.write('B', "ACME.TOT",
               pad("FEES") + std::string("\xff\xff\xff\x00", 4) + pad("+ SALES TAXES:"));
  CategoryFile file(*fs, "B", "ACME");
  EXPECT_EQ(file.read(1).multiplier, 0);
  EXPECT_FALSE(file.read(1).derives());
  EXPECT_FALSE(loadCategories(*fs, "B", "ACME")[0].derives());
}

TEST_F(CategoryFileTest, LoadingAMissingFileGivesBlankCategoriesAndCreatesNothing) {
  const auto list = loadCategories(*fs, "B", "NONE");
  EXPECT_FALSE(drives.exists('B', "NONE.TOT"));
  for (const Category& category : list) {
    EXPECT_EQ(category.description, pad(""));
    EXPECT_EQ(category.multiplier, 0);
  }
}

TEST_F(CategoryFileTest, LoadingAShortFileFillsTheMissingRecordsWithBlanks) {
  {
    CategoryFile file(*fs, "B", "ACME");
    file.write(1, Category{"FEES", 0.06, "+ SALES TAXES:"});
    file.write(2, availableCategory());
  }
  const auto list = loadCategories(*fs, "B", "ACME");
  EXPECT_EQ(list[0].description, pad("FEES"));
  EXPECT_EQ(multiplierText(list[0].multiplier), " .06");
  EXPECT_EQ(list[1].result, pad("CATEGORY AVAILABLE"));
  // The file ends after record 2, so positions 2 to 9 of this zero-based list are filled by the
  // loader and not from the disk.
  EXPECT_EQ(list[2].description, pad(""));
  EXPECT_EQ(list[9].description, pad(""));
}

TEST(CategoryValues, MultiplierLimitsAreExclusive) {
  struct Case { double value; bool ok; };
  for (const Case& c : {Case{-100000, false}, Case{100000, false}, Case{1e9, false},
                        Case{-99999.99, true}, Case{99999.99, true}, Case{0, true}}) {
    EXPECT_EQ(acceptableMultiplier(c.value), c.ok) << c.value;
  }
}

TEST(CategoryValues, ListLineShowsTheMultiplierCutToSevenCharacters) {
  const Category category{pad("OFFICE SUPPLIES"), 0.0612345, pad("+ SALES TAXES:")};
  // The text " .0612345" is cut to " .06123", while "-12" is filled up to the same seven
  // characters, so the result text starts in the same column on both lines.
  EXPECT_EQ(categoryListLine(3, category),
            " ( 3 )  " + pad("OFFICE SUPPLIES") + "  .06123   " + pad("+ SALES TAXES:"));
  EXPECT_EQ(categoryListLine(9, Category{pad(""), -12, pad("")}),
            " ( 9 )  " + pad("") + " -12     " + "  " + pad(""));
}

}  // namespace
}  // namespace zorp
