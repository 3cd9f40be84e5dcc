// ZORPSUB: first set-up of the category list, its files and its refusals.

#include <algorithm>

#include "tests/subtotals/zorpsub_fixture.h"

namespace zorp::test {
namespace {

// Types whole sessions into the program and compares its files, screen and stored categories with
// what the keys should give. `run` takes the keys as one string: S and a name start a set-up, each
// category asks for its heading, its multiplier and, unless that is zero, its result, and /// ends
// the questions. The reply to the ledger card question that follows decides whether the listing
// gets written. The helpers build the expected files from padded pieces, so one shifted column
// shows as a byte mismatch.
const std::string kAvailable = categoryBytes("CATEGORY AVAILABLE", kZero4, "CATEGORY AVAILABLE");
const std::string kForward = categoryBytes("NEW BALANCE FORWARD", kZero4, "FINANCE CHARGE");

std::string listingLine(const std::string& number, const std::string& description,
                        const std::string& multiplier, const std::string& result) {
  // The number must come two characters wide, " 1" or "10", since it is not padded here.
  return "  " + number + "     " + pad(description) + "  " + pad(multiplier, 8) + "  " + pad(result) +
         "\r\n";
}

// The seven lines that open the listing of B:ACME.
std::string listingStart() {
  return " \r\n \r\n" + std::string(28, ' ') + "SUBTOTAL CATEGORY LIST\r\n" + std::string(28, ' ') +
         "File Name: B:ACME\r\n \r\n" +
         " Sub #   Subtotal Heading             Mult By    Resulting Cat Heading\r\n \r\n";
}

// The listing lines of the available categories from..9 and of record 10 as set up.
std::string listingEnd(int from) {
  // listingEnd(3) gives seven available lines, 3 to 9, and then record 10, so it completes a
  // listing with two typed categories.
  std::string lines;
  for (int n = from; n <= 9; ++n) {
    lines += listingLine(" " + std::to_string(n), "CATEGORY AVAILABLE", " 0", "CATEGORY AVAILABLE");
  }
  return lines + listingLine("10", "NEW BALANCE FORWARD", " 0", "FINANCE CHARGE");
}

TEST_F(ZorpsubTest, SetUpWritesTheCategoryFileAndTheListingByteForByte) {
  // RETURN alone at the multiplier of FEES stands for zero and skips the result question, so the
  // next line typed is already the heading of category 2.
  expectExit(run("S" "ACME\r" "FEES\r" "\r" "OFFICE SUPPLIES AND POSTAGE\r" ".06\r"
                 "+ SALES TAXES:\r" "///\r" "\r" "N" "X"));
  std::string tot = categoryBytes("FEES", kZero4, "CATEGORY AVAILABLE") +
                    categoryBytes("OFFICE SUPPLIES AND POSTAGE", kPointZeroSix, "+ SALES TAXES:");
  // Two typed records, seven available ones and the forward record make ten records of 64 bytes.
  for (int n = 3; n <= 9; ++n) tot += kAvailable;
  EXPECT_EQ(file("ACME.TOT"), tot + kForward);

  std::string lst = listingStart();
  lst += listingLine(" 1", "FEES", " 0", "CATEGORY AVAILABLE");
  lst += listingLine(" 2", "OFFICE SUPPLIES AND POSTAGE", " .06", "+ SALES TAXES:");
  lst += listingEnd(3);
  EXPECT_EQ(file("ACME.LST"), lst + "\x1a");
  EXPECT_TRUE(bench.saw("   Saving Your List As B:ACME.LST"));
  EXPECT_FALSE(bench.drives.exists('B', "ACME.LST~"));  // the temporary file is gone
}

// A set-up typed in full and its ledger card format: the four files it writes,
// the listing last, after the completion screen.
TEST_F(ZorpsubTest, SetUpWithLedgerCardHeadingsWritesItsFourFilesByteForByte) {
  // The lone RETURN after + SALES TAXES: skips category 2, so FEES becomes category 3 and the gap
  // stays in the file as an available record.
  expectExit(run("S" "ACME\r" "OFFICE SUPPLIES AND POSTAGE\r" ".06\r" "+ SALES TAXES:\r" "\r"
                 "FEES\r" "\r" "///\r" "\r" "Y" "\r" "X"));
  std::string tot = categoryBytes("OFFICE SUPPLIES AND POSTAGE", kPointZeroSix, "+ SALES TAXES:") +
                    kAvailable + categoryBytes("FEES", kZero4, "CATEGORY AVAILABLE");
  for (int n = 4; n <= 9; ++n) tot += kAvailable;
  EXPECT_EQ(file("ACME.TOT"), tot + kForward);

  std::string lst = listingStart();
  lst += listingLine(" 1", "OFFICE SUPPLIES AND POSTAGE", " .06", "+ SALES TAXES:");
  lst += listingLine(" 2", "CATEGORY AVAILABLE", " 0", "CATEGORY AVAILABLE");
  lst += listingLine(" 3", "FEES", " 0", "CATEGORY AVAILABLE");
  lst += listingEnd(4);
  EXPECT_EQ(file("ACME.LST"), lst + "\x1a");

  std::string hdr;
  // Headings come in pairs of 12-character fields. OFFICE SUPPLIES AND POSTAGE keeps its first two
  // words, + SALES TAXES: splits into two lines, and FEES leaves its second line blank. The
  // available category 2 gives no pair.
  for (const char* line : {"OFFICE", "SUPPLIES", "+ SALES", "TAXES:", "FEES", ""}) hdr += pad(line, 12);
  EXPECT_EQ(file("ACME.HDR"), hdr + std::string(16 * 12, '\0') + pad("HERE", 12));

  std::string sum = "||||||||.|||" + pad(" 1", 8) + pad("-3", 8);
  // Three entries match the three heading pairs above: category 1 twice, for its heading and its
  // result, and category 3 once.
  for (const char* d : {" 1, 1", " 1, 2", " 3, 1", "STOP"}) sum += pad(d, 8);
  // The text so far is 28 + 32 = 60 bytes, so 52 zeros fill it to 112. The explicit length 2 keeps
  // the final zero byte, which would otherwise end the literal.
  EXPECT_EQ(file("ACME.SUM"), sum + std::string(112 - sum.size(), '\0') + std::string("\x01\x00", 2));

  const std::vector<std::string> lines = bench.transcript();
  const auto created = std::find(lines.begin(), lines.end(),
                                 "                            -- Ledger Card Headings Created --");
  const auto saving = std::find(lines.begin(), lines.end(), "   Saving Your List As B:ACME.LST");
  // A line that is not found gives lines.end(). A missing creation line fails here, but a missing
  // saving line could pass, so the next check is needed as well.
  EXPECT_LT(created, saving);
  EXPECT_NE(saving, lines.end());
}

TEST_F(ZorpsubTest, SetUpAsksEachCategoryAndShowsTheListAfterwards) {
  expectExit(run("S" "ACME\r" "///\r" "\r" "\r" "X"));
  EXPECT_TRUE(bench.saw("                            -- NAME NEW BILLING CODE FILE --"));
  EXPECT_TRUE(bench.saw("  ( 1 ) What's The Heading For Subtotal Category # 1"));
  EXPECT_TRUE(bench.saw("           /// When You Are All Done"));
  EXPECT_TRUE(bench.saw("    Here's  Your List"));
  EXPECT_TRUE(bench.saw(kCategoryListHeading));
  // "///" first: nine available categories and the new balance forward line.
  for (int n = 1; n <= 9; ++n) {
    EXPECT_EQ(count(" ( " + std::to_string(n) + " )  " + pad("CATEGORY AVAILABLE") + "  0" +
                    std::string(8, ' ') + "CATEGORY AVAILABLE"), 1) << n;
  }
  // Record 10 is shown under the letter A. Its 19 characters and 13 blanks fill the same 32
  // columns as a heading padded to 30 and two blanks.
  EXPECT_TRUE(bench.saw(" ( A )  NEW BALANCE FORWARD" + std::string(13, ' ') + "0" +
                        std::string(8, ' ') + "FINANCE CHARGE"));
  // Only the first nine records, 576 bytes, are compared here.
  EXPECT_EQ(file("ACME.TOT").substr(0, 9 * 64), [] {
    std::string nine;
    for (int n = 1; n <= 9; ++n) nine += kAvailable;
    return nine;
  }());
  EXPECT_TRUE(bench.saw("              Create/Re-Create Ledger Card Headings? Y/N"));
}

TEST_F(ZorpsubTest, MultiplierLimitsAndLettersAtSetUp) {
  // The three refusals all belong to TAXED, whose multiplier is asked again until 99999.99 passes.
  // ABC is not refused but counts as zero, so LETTERS gets no result question and /// answers the
  // heading of category 4.
  expectExit(run("S" "ACME\r"
                 "TAXED\r" "-100000\r" "100000\r" "1E6\r" "99999.99\r" "UP\r"
                 "REBATE\r" "-99999.99\r" "DOWN\r"
                 "LETTERS\r" "ABC\r"
                 "///\r" "\r" "\r" "X"));
  EXPECT_EQ(count("  *** NOT ACCEPTABLE ***"), 3);
  CategoryFile categories(bench.files, "B", "ACME");
  // 99999.99 has no exact value in a four-byte float, so the comparison allows for rounding.
  EXPECT_FLOAT_EQ(categories.read(1).multiplier, 99999.99f);
  EXPECT_EQ(categories.read(1).result, pad("UP"));
  EXPECT_FLOAT_EQ(categories.read(2).multiplier, -99999.99f);
  EXPECT_EQ(categories.read(3).description, pad("LETTERS"));
  EXPECT_EQ(categories.read(3).multiplier, 0);
  EXPECT_EQ(categories.read(3).result, pad("CATEGORY AVAILABLE"));
  EXPECT_EQ(categories.read(4).description, pad("CATEGORY AVAILABLE"));
}

TEST_F(ZorpsubTest, ThirtyCharactersFitAndThirtyOneAreTooLong) {
  const std::string thirty(30, 'H');
  // A refused line brings the same question again, so the line typed after it still answers
  // category 1: first for the heading, then for the result.
  expectExit(run("S" "ACME\r" + thirty + "X\r" + thirty + "\r" "2\r" + thirty + "Y\r" + "\r"
                 "///\r" "\r" "\r" "X"));
  EXPECT_EQ(count("              *** TOO LONG ***"), 2);
  CategoryFile categories(bench.files, "B", "ACME");
  EXPECT_EQ(categories.read(1).description, thirty);
  EXPECT_EQ(categories.read(1).multiplier, 2);
  EXPECT_EQ(categories.read(1).result, pad(""));  // RETURN gives a description of blanks
  EXPECT_EQ(categories.read(2).description, pad("CATEGORY AVAILABLE"));
}

TEST_F(ZorpsubTest, SkippedCategoriesAreAvailableAndSetUpIsRefusedOverAListing) {
  // N lets the first set-up write its listing, and that listing is what makes the second S refuse
  // the name.
  expectExit(run("S" "ACME\r" "\r" "SECOND\r" "\r" "///\r" "\r" "N" "S" "ACME\r" "X"));
  CategoryFile categories(bench.files, "B", "ACME");
  EXPECT_EQ(categories.read(1).description, pad("CATEGORY AVAILABLE"));
  EXPECT_EQ(categories.read(2).description, pad("SECOND"));
  EXPECT_TRUE(bench.saw("              *** THAT FILE ALREADY EXISTS ***"));
}

TEST_F(ZorpsubTest, ASetUpLeftAtTheLedgerQuestionLeavesNoListing) {
  // RETURN in place of Y or N leaves the set-up before the listing is written. D and S go by the
  // listing, so D finds no file and S may start again.
  expectExit(run("S" "ACME\r" "FIRST\r" "\r" "///\r" "\r" "\r" "D" "ACME\r" "S" "ACME\r"
                 "AGAIN\r" "\r" "///\r" "\r" "N" "X"));
  EXPECT_TRUE(bench.saw("              *** THAT FILE NOT FOUND ***"));
  EXPECT_TRUE(bench.saw("              YOUR FILES ON B: ARE:"));
  EXPECT_TRUE(bench.saw("              *** NO SUBTOTAL FILES ON B:  ***"));
  // S was allowed again and set the list up over the old records.
  CategoryFile categories(bench.files, "B", "ACME");
  EXPECT_EQ(categories.read(1).description, pad("AGAIN"));
  EXPECT_TRUE(bench.drives.exists('B', "ACME.LST"));
}

TEST_F(ZorpsubTest, AMissingListShowsTheListingsOfTheDrive) {
  bench.drives.write('B', "OTHER.LST", "x");
  bench.drives.write('B', "MORE.LST", "x");
  expectExit(run("L" "ACME\r" "X"));
  EXPECT_TRUE(bench.saw("              *** THAT FILE NOT FOUND ***"));
  // The files were made in the opposite order, so this line also fixes the order by name, with
  // names padded to eight characters.
  EXPECT_TRUE(bench.saw("MORE    .LST OTHER   .LST"));
  EXPECT_FALSE(bench.saw("              *** NO SUBTOTAL FILES ON B:  ***"));
}

// A typed name that would leave the drive folder reaches no file: S gets the
// error line of the bad name, D the list of the drive's listings.
TEST_F(ZorpsubTest, ANameOutsideTheDriveFolderReachesNoFile) {
  expectExit(run("S" "A/B\r" "S" "\\AC\r" "D" "/ACME\r" "X"));
  EXPECT_EQ(count("              *** ERROR #  64  AT LINE #  420  ***:"), 2);
  EXPECT_TRUE(bench.saw("              *** THAT FILE NOT FOUND ***"));
  std::vector<std::string> made;  // every file under the drive root
  // The walk starts at the root, above the drive folders, so a file made beside the right folder
  // would show up too.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(bench.drives.root())) {
    if (!entry.is_directory()) made.push_back(entry.path().lexically_relative(bench.drives.root()));
  }
  EXPECT_EQ(made, std::vector<std::string>{"DISKDRVE"});
}

TEST_F(ZorpsubTest, AFailedListingKeepsTheOldOne) {
  writeCategories({Category{"FEES", 0, kCategoryAvailable}});
  writeListing();
  // The fault strikes one rename and no other kind of operation, so the category record can still
  // be written and the temporary listing removed.
  bench.files.failRename(61);
  expectExit(run("D" "ACME\r" "1" "R" "NEW RESULT\r" "\r" "\r" "N" "X"));
  EXPECT_EQ(file("ACME.LST"), "old listing\r\n\x1a");
  EXPECT_FALSE(bench.drives.exists('B', "ACME.LST~"));
  EXPECT_TRUE(bench.saw("              *** ERROR #  61  AT LINE #  900  ***:"));
  // The result starts at byte 34, after 30 bytes of heading and 4 of multiplier. The changed
  // record stays although its listing failed.
  EXPECT_EQ(bench.drives.read('B', "ACME.TOT").substr(34, 30), pad("NEW RESULT"));
}

}  // namespace
}  // namespace zorp::test
