// ZORPCODE scenarios: the first set-up, its key input and checks, and the
// files it leaves.
#include "frame/format.h"
#include "datafiles/category_file.h"
#include "tests/codes/code_scenario.h"
#include "tests/support/read_only_files.h"

namespace zorp::test {
namespace {

using CodeSetUp = CodeScenario;

// "///" at the first code ends the set-up with nothing stored. The first X leaves the listing
// menu, and the second leaves the function menu and ends the program.
TEST_F(CodeSetUp, EndAtFirstCodeGivesSixtyFiveAvailableEntriesSavedByX) {
  ProgramEnd end = run("SACME\r///XX");
  expectExit(end);
  // The argument is the first entry still available: 1 here, 2 once one entry has been typed. The
  // files end in the mark \x1a.
  EXPECT_EQ(file("ACME0.CDE"), availableRateLines(1) + "\x1a");
  EXPECT_EQ(file("ACME.TBL"), availableTableLines(1) + "\x1a");
  EXPECT_TRUE(bench.saw("        HERE'S WHAT YOU CHOSE:"));
  EXPECT_TRUE(bench.saw("( 1)    |||   | CODE AVAILABLE |                $0.00     1.00    *"));
  EXPECT_TRUE(bench.saw("              OK, DONE---"));
  EXPECT_TRUE(exists("ACME.ABV"));
  EXPECT_TRUE(exists("ACME.HED"));
}

// The second entry is typed in lower case but stored as PY/ and 1B. The slash inside "py/" must
// not be taken for the "///" that ends the set-up.
TEST_F(CodeSetUp, TwoEntriesByteForByte) {
  ProgramEnd end = run("SACME\r" + entryKeys("LTR", "LETTERS SENT", "45.00", "", "6P") +
                       entryKeys("py/", "PAYMENT RECEIVED", "1", ".01", "1b") + "///XX");
  expectExit(end);
  EXPECT_EQ(file("ACME0.CDE"), sampleRateFile());
  EXPECT_EQ(file("ACME.TBL"), sampleTableFile());
  EXPECT_TRUE(bench.saw("( 1 )  What's The CODE Abbreviation (3 Letters)?  ///  When Done"));
  EXPECT_TRUE(bench.saw("( 2 )  What's The CODE Abbreviation (3 Letters)?  ///  When Done"));
}

// The refusal comes right after the name, so the next key, X, already answers the function menu. A
// find of -1 shows that the first code question was never reached.
TEST_F(CodeSetUp, SecondSetUpIsRefused) {
  writeTable('0', sampleTable());
  expectExit(run("SACME\rX"));
  EXPECT_TRUE(bench.saw("              *** THAT FILE ALREADY EXISTS ***"));
  EXPECT_EQ(file("ACME0.CDE"), sampleRateFile());
  EXPECT_EQ(find("( 1 )  What's"), -1);
}

TEST_F(CodeSetUp, ReturnInTheCodeIsRefusedAndBackspaceForgetsKeys) {
  // RETURN: refused, fresh input. "L" Backspace: starts over. "LT" Backspace:
  // keeps "L", so "TR" completes LTR.
  ProgramEnd end = run("SACME\r\rL\x08LT\x08TR" "DESC\r1\r\r1P" "///XX");
  expectExit(end);
  // The one refusal belongs to RETURN; forgetting keys with Backspace gives no message.
  EXPECT_EQ(count(kNotAcceptable), 1);
  EXPECT_EQ(loadCodeTable(*bench.posix, "B", "ACME", '0')[0].code, "LTR");
  EXPECT_TRUE(bench.saw("               L"));
}

TEST_F(CodeSetUp, SubtotalCategoryChecks) {
  // The category is read as a pair of keys without RETURN: "0P" and "XB" are refused, then "9b" is
  // accepted and stored in upper case.
  expectExit(run("SACME\rLTRDESC\r1\r\r0PXB9b///XX"));
  EXPECT_EQ(count(kNotAcceptable), 2);
  EXPECT_EQ(loadCodeTable(*bench.posix, "B", "ACME", '0')[0].subtotal, "9B");
}

TEST_F(CodeSetUp, RateAndFactorLimits) {
  // For LTR the rates 100000 and -100000 are refused and 99999.99 is taken; the factors 100000 and
  // 0 are refused and -99999.99 is taken. The limit therefore holds for both signs.
  ProgramEnd end = run("SACME\r" "LTRDESC\r100000\r-100000\r99999.99\r100000\r0\r-99999.99\r1P"
                       "ABCDESC\rA5\r\r2P" "///XX");
  expectExit(end);
  EXPECT_EQ(count(kNotAcceptable), 3);  // two rates, one factor; the factor 0 silently
  CodeTable table = loadCodeTable(*bench.posix, "B", "ACME", '0');
  EXPECT_EQ(table[0].rate, "99999.99");
  EXPECT_EQ(table[0].factor, "-99999.99");
  // A rate that is no number is kept as typed, while its value counts as 0 and so passes the range
  // test.
  EXPECT_EQ(table[1].rate, "A5");
  EXPECT_EQ(table[1].rateValue(), 0);
}

TEST_F(CodeSetUp, DescriptionLengthAndEmptyReplies) {
  std::string thirty(30, 'D');
  // The empty description, the 31 characters and the empty rate are each asked again. Only the
  // RETURN after 45 is accepted as an empty reply, for the factor.
  expectExit(run("SACME\rLTR\r" + thirty + "D\r" + thirty + "\r\r45\r\r1P///XX"));
  EXPECT_EQ(count(" *** 30 CHARACTERS MAXIMUM ! ***"), 1);
  CodeTable table = loadCodeTable(*bench.posix, "B", "ACME", '0');
  EXPECT_EQ(table[0].description, thirty);
  EXPECT_EQ(table[0].rate, "45");
}

TEST_F(CodeSetUp, CommasAndQuotesAreRefusedAtEveryPrompt) {
  ProgramEnd end = run("SACME\r" "L,\"LTR" "A,B\rSAY \"HI\"\rLETTERS, SENT\rLETTERS\r"
                       "4,5\r4\"5\r45\r" "6,0\r\r" "6P" "///XX");
  expectExit(end);
  // Two refusals fall in the code (the comma, which also drops the "L", then the quote), three in
  // the description, two in the rate and one in the factor.
  EXPECT_EQ(count(kNotAcceptable), 8);
  EXPECT_EQ(file("ACME0.CDE"), "LTR\r\n45\r\n" + availableRateLines(2) + "\x1a");
  EXPECT_EQ(file("ACME.TBL"),
            "LETTERS\r\n 1\r\n6P\r\n 1\r\n" + availableTableLines(2) + "\x1a");
}

TEST_F(CodeSetUp, QuestionMarkShowsTheCategoryListAndAsksAgain) {
  expectExit(run("SACME\rLTRDESC\r1\r\r?6P///XX"));
  EXPECT_TRUE(bench.saw("  ACC'T #  SUBTOTAL DESC               MULT BY  RESULT CAT. DESC."));
  EXPECT_TRUE(bench.saw("              Subtotal Categories Before Proceeding."));
  EXPECT_EQ(count("   What's The SUBTOTAL Category?"), 2);
  EXPECT_EQ(loadCodeTable(*bench.posix, "B", "ACME", '0')[0].subtotal, "6P");
  // Looking at the list must not create the category file.
  EXPECT_FALSE(exists("ACME.TOT"));
}

TEST_F(CodeSetUp, ReadOnlyCategoryFileIsShown) {
  // This file system works on the drive folder directly, so the category file can be written
  // before the read-only wrapper comes into play.
  auto fs = makePosixFileSystem(bench.drives.root().string(), bench.drives.root().string());
  {
    // The block ends the life of this object before the program opens the same file.
    CategoryFile categories(*fs, "B", "ACME");
    categories.write(1, Category{"READ ONLY FEES", 1, ""});
  }
  ReadOnlyFiles files(bench.files, {".TOT"});
  // The platform is put together by hand so that the program reaches its files through the
  // read-only wrapper.
  Platform platform{bench.console, files, bench.printer, bench.launcher, {}};
  bench.keys.type("SACME\rLTRDESC\r1\r\r?6P///XX");
  // The program ends by throwing ProgramEnd, so it is caught here and the checks look at the
  // screen alone.
  try {
    CodeProgram(platform).run();
  } catch (const ProgramEnd&) {
  }
  EXPECT_EQ(find("              *** ERROR #"), -1) << bench.console.screen().dump();
  EXPECT_NE(find(" ( 1 )  READ ONLY FEES"), -1) << bench.console.screen().dump();
}

TEST_F(CodeSetUp, UnreadableCategoryFileGivesTheErrorLineAndTheDialogueGoesOn) {
  bench.files.failOpen(".TOT", 57);
  expectExit(run("SACME\rLTRDESC\r1\r\r?6P///XX"));
  EXPECT_TRUE(bench.saw("              *** ERROR # 57  AT LINE #  " +
                        std::to_string(kCodeCategoryList) + "  ***"))
      << bench.console.screen().dump();
  // The question appears twice, once before "?" and once after the error line, and the 6P typed
  // next is still stored.
  EXPECT_EQ(count("   What's The SUBTOTAL Category?"), 2);
  EXPECT_EQ(loadCodeTable(*bench.posix, "B", "ACME", '0')[0].subtotal, "6P");
}

// 39 codes in falling order, then "///" at entry 40.
std::string fortyKeys() {
  std::string keys = "SACME\r";
  for (int n = 1; n <= 39; ++n) {
    // Entry 1 becomes K98 at rate 1 and entry 39 becomes K60 at rate 39, so sorting by code or by
    // description has to turn the whole order round.
    std::string tail = std::to_string(99 - n);
    keys += entryKeys("K" + tail, "DESC " + tail, std::to_string(n), "", "1P");
  }
  return keys + "///";
}

TEST_F(CodeSetUp, ListsAfterEndAtEntryForty) {
  expectExit(run(fortyKeys() + "XX"));
  for (const char* list : {"ACME.ABV", "ACME.HED"}) {
    std::string bytes = file(list);
    ASSERT_FALSE(bytes.empty()) << list;
    ASSERT_EQ(bytes.back(), '\x1a');
    std::vector<std::string> lines;
    // Each pass takes the text up to the next line end. The end mark has no line end after it and
    // is left out.
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
      lines.push_back(bytes.substr(at, end - at));
    }
    // Eight lines of heading and 65 entries make 73.
    ASSERT_EQ(lines.size(), 73u) << list;
    EXPECT_EQ(lines[4], "B:ACME");
    for (int i = 0; i < 39; ++i) EXPECT_EQ(lines[8 + i].substr(0, 4), formatNumber("(##)", 39 - i));
    // Available entries follow the named ones in their own order, from (40) to (65), instead of
    // being sorted in among them.
    for (int i = 39; i < 65; ++i) EXPECT_EQ(lines[8 + i].substr(0, 4), formatNumber("(##)", i + 1));
    EXPECT_EQ(lines[8 + 39].substr(0, 8), "(40)    ");
  }
  std::string abv = file("ACME.ABV");
  EXPECT_EQ(abv.substr(0, 72),
            " \r\n \r\n              ALPHABETICAL LIST OF RATES BY CODE ABBREVIATION\r\n \r\n");
  EXPECT_NE(abv.find("\r\n( 1)    K98   DESC 98                           $1.00     1.00    1P  \r\n"),
            std::string::npos);
  std::string hed = file("ACME.HED");
  EXPECT_NE(hed.find("ITEM #  DESCRIPTION                    CODE       RATE     CONV.    SUBTOT.\r\n"),
            std::string::npos);
  // The 7 characters of "DESC 60" and 25 spaces fill 32 columns before the code.
  EXPECT_NE(hed.find("\r\n(39)    DESC 60" + std::string(25, ' ') + "K60      $39.00     1.00      1P  \r\n"),
            std::string::npos);
  EXPECT_TRUE(bench.saw(" --- SORTING - **   *   *   *   *   *   *"));
  EXPECT_TRUE(bench.saw("                   UNDER THE FILE NAME: B:ACME.ABV"));
}

}  // namespace
}  // namespace zorp::test
