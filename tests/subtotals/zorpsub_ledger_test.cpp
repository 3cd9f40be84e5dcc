// ZORPSUB: the ledger card headings, their limit and the old card data.

#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "datafiles/ledger_files.h"
#include "datafiles/name_file.h"
#include "tests/support/practice.h"
#include "tests/subtotals/zorpsub_fixture.h"

namespace zorp::test {
namespace {

const Category kNoForward = newBalanceForwardCategory();
const Category kForward{"NEW BALANCE FORWARD", 0.015, "FINANCE CHARGE"};
constexpr const char* kCreate = "L" "ACME\r" "Y";  // then RETURN at the completion screen

std::vector<Category> plainCategories(int n) {
  std::vector<Category> list;
  for (int k = 1; k <= n; ++k) list.push_back({"FEES " + std::to_string(k), 0, kCategoryAvailable});
  return list;
}

class LedgerTest : public ZorpsubTest {
 protected:
  void SetUp() override {
    ZorpsubTest::SetUp();
    writeListing();
  }
  void writeNameFileWithOk() {
    NameFile names(bench.files, NameFile::pathFor("B", "ACME"));
    names.create();
    names.writeHeader(NameHeader{1, 1, 'S', true});
  }
  std::string heading(int r) const { return file("ACME.HDR").substr((r - 1) * 12, 12); }
  std::string summary(int offset, int width) const { return file("ACME.SUM").substr(offset, width); }
  std::string descriptor(int c) const { return summary(28 + (c - 1) * 8, 8); }
};

TEST_F(LedgerTest, HeadingAndSummaryFilesByteForByte) {
  writeNameFileWithOk();
  writeCategories({{"OFFICE SUPPLIES AND POSTAGE", 0.06, "+ SALES TAXES:"},
                   availableCategory(),
                   {"FEES", 0, kCategoryAvailable},
                   {"category unused", 0.5, "NOT SHOWN"},
                   {"Category Five", 0, kCategoryAvailable}},
                  kForward);
  expectExit(run(std::string(kCreate) + "\r" "X"));

  std::string hdr;
  for (const char* line : {"OFFICE", "SUPPLIES", "+ SALES", "TAXES:", "FEES", "", "Category",
                           "Five", "FINANCE", "CHARGE"}) {
    hdr += pad(line, 12);
  }
  hdr += std::string(12 * 12, '\0') + pad("HERE", 12);
  EXPECT_EQ(file("ACME.HDR"), hdr);

  std::string sum = "||||||||.|||" + pad(" 1", 8) + pad(" 4", 8);
  for (const char* d : {" 1, 1", " 1, 2", " 3, 1", " 5, 1", " 10, 2", "STOP"}) sum += pad(d, 8);
  sum += std::string(112 - sum.size(), '\0') + std::string("\x01\x00", 2);
  EXPECT_EQ(file("ACME.SUM"), sum);

  EXPECT_EQ(file("ACME.KEY").substr(20, 2), "  ");  // the OK mark cleared
  EXPECT_TRUE(bench.saw("                            -- Ledger Card Headings Created --"));
  EXPECT_TRUE(bench.saw("              OFFICE       SUPPLIES"));
  EXPECT_TRUE(bench.saw("              Category     Five"));
  EXPECT_FALSE(bench.saw("              FINANCE      CHARGE"));
  EXPECT_FALSE(bench.saw("   Saving Your List As B:ACME.LST"));  // the list was not changed
}

TEST_F(LedgerTest, NineColumnsWithoutFinanceChargeCountNegative) {
  writeCategories(plainCategories(9));
  expectExit(run(std::string(kCreate) + "\r" "X"));
  EXPECT_EQ(heading(17), pad("FEES", 12));
  EXPECT_EQ(heading(18), pad("9", 12));
  EXPECT_EQ(heading(19), std::string(12, '\0'));
  EXPECT_EQ(heading(23), pad("HERE", 12));
  EXPECT_EQ(summary(20, 8), pad("-9", 8));
  EXPECT_EQ(descriptor(9), pad(" 9, 1", 8));
  EXPECT_EQ(descriptor(10), pad("STOP", 8));
}

TEST_F(LedgerTest, TenColumnsFitWithTheFinanceChargeInRecordsTwentyOneAndTwentyTwo) {
  auto list = plainCategories(9);
  list[4].multiplier = 0.5;
  list[4].result = "HALF OF IT";
  writeCategories(list, kForward);
  expectExit(run(std::string(kCreate) + "\r" "X"));
  EXPECT_EQ(heading(11), pad("HALF", 12));
  EXPECT_EQ(heading(12), pad("OF IT", 12));
  EXPECT_EQ(heading(20), pad("9", 12));
  EXPECT_EQ(heading(21), pad("FINANCE", 12));
  EXPECT_EQ(heading(22), pad("CHARGE", 12));
  EXPECT_EQ(summary(20, 8), pad(" 10", 8));
  EXPECT_EQ(descriptor(6), pad(" 5, 2", 8));
  EXPECT_EQ(descriptor(10), pad(" 9, 1", 8));
  EXPECT_EQ(summary(108, 4), std::string(4, '\0'));  // no descriptor for the finance charge
  EXPECT_EQ(count("              FEES         9"), 1);
  EXPECT_FALSE(bench.saw("              FINANCE      CHARGE"));
}

TEST_F(LedgerTest, ElevenColumnsStopAtTheLimitAndLeaveNoCardFiles) {
  auto list = plainCategories(9);
  list[0].multiplier = 2;
  list[8].multiplier = 3;
  writeCategories(list);
  bench.drives.write('B', "ACME.HDR", std::string(12 * 23, 'h'));  // an older heading file
  expectExit(run(std::string(kCreate) + "\r" "X"));
  EXPECT_TRUE(bench.saw("              *** YOU HAVE TOO MANY SUBTOTAL CATEGORIES (10 MAX)  ***"));
  EXPECT_TRUE(bench.saw("                  HAVING MR. ZORP MAKE YOUR LEDGER CARDS"));
  EXPECT_TRUE(bench.saw("              Press RETURN To Continue"));
  EXPECT_FALSE(bench.drives.exists('B', "ACME.HDR"));
  EXPECT_FALSE(bench.drives.exists('B', "ACME.SUM"));
  EXPECT_FALSE(bench.saw("                            -- Ledger Card Headings Created --"));
}

// A run that ends while a wait is open (the keys used up, as when the terminal
// goes away) keeps no half-made format.
TEST_F(LedgerTest, ARunEndedAtTheLimitMessageLeavesNoCardFiles) {
  auto list = plainCategories(9);
  list[0].multiplier = 2;
  list[8].multiplier = 3;
  writeCategories(list);
  EXPECT_EQ(run(kCreate).next, "<script used up>");
  EXPECT_TRUE(bench.saw("              *** YOU HAVE TOO MANY SUBTOTAL CATEGORIES (10 MAX)  ***"));
  EXPECT_FALSE(bench.drives.exists('B', "ACME.HDR"));
  EXPECT_FALSE(bench.drives.exists('B', "ACME.SUM"));
}

TEST_F(LedgerTest, ARunEndedAtTheCompletionScreenLeavesAWholeFormat) {
  writeCategories(plainCategories(2));
  EXPECT_EQ(run(kCreate).next, "<script used up>");
  EXPECT_TRUE(bench.saw("                            -- Ledger Card Headings Created --"));
  EXPECT_EQ(summary(0, 28), "||||||||.|||" + pad(" 1", 8) + pad("-2", 8));
  EXPECT_EQ(summary(112, 2), std::string("\x01\x00", 2));
}

TEST_F(LedgerTest, NoColumnsGiveACountOfZero) {
  for (const Category& forward : {kNoForward, kForward}) {
    writeCategories({}, forward);
    std::filesystem::remove(bench.drives.file('B', "ACME.SUM"));
    expectExit(run(std::string(kCreate) + "\r" "X"));
    EXPECT_EQ(summary(20, 8), pad(" 0", 8));
    EXPECT_EQ(descriptor(1), forward.derives() ? pad(" 10, 2", 8) : std::string(8, '\0'));
  }
}

TEST_F(LedgerTest, OldCardDataAreDeletedOnlyAfterTheWarning) {
  writeNameFileWithOk();
  writeCategories(plainCategories(1));
  const std::string oldCards(114 * 3, 'c');
  bench.drives.write('B', "ACME.SUM", oldCards);
  expectExit(run("L" "ACME\r" "Y" "x" "q" "L" "ACME\r" "Y" "\r" "X"));
  EXPECT_EQ(count("              *** WARNING - LEDGER CARD FILE EXISTS! ***"), 3);
  EXPECT_TRUE(bench.saw("                  LEDGER CARD DATA ON YOUR FILE B:ACME.SUM"));
  EXPECT_EQ(file("ACME.SUM"), oldCards);
  EXPECT_EQ(file("ACME.KEY").substr(20, 2), "OK");

  expectExit(run("L" "ACME\r" "Y" "D" "\r" "X"));
  EXPECT_EQ(file("ACME.SUM").size(), 114u);
  EXPECT_EQ(summary(20, 8), pad("-1", 8));
  EXPECT_EQ(file("ACME.KEY").substr(20, 2), "  ");
}

// Old card data that cannot be deleted stop the creation with the error line:
// no new format is written over the old cards, which stay as they were. A new
// format deletes them by taking their place (a write-protected summary file,
// a failing rename); at the limit they are deleted (a failing removal).
TEST_F(LedgerTest, OldCardDataThatCannotBeDeletedAreKept) {
  struct Case {
    const char* what;
    int columns;
    std::function<void(TestBench&)> fault;
  };
  const Case cases[] = {
      {"a write-protected summary file", 1,
       [](TestBench& b) { ::chmod(b.drives.file('B', "ACME.SUM").c_str(), 0444); }},
      {"a failing rename", 1, [](TestBench& b) { b.files.failNth(1, 70, FileOp::kRename); }},
      {"a failing removal at the limit", 11,
       [](TestBench& b) { b.files.failNth(1, 70, FileOp::kRemove); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeNameFileWithOk();
    auto list = plainCategories(std::min(c.columns, 9));
    if (c.columns > 10) list[0].multiplier = list[1].multiplier = 2;
    writeCategories(list);
    const std::string oldCards(114 * 3, 'c');
    const std::string oldHeadings(12 * 4, 'h');
    bench.drives.write('B', "ACME.SUM", oldCards);
    bench.drives.write('B', "ACME.HDR", oldHeadings);
    c.fault(bench);
    expectExit(run("L" "ACME\r" "Y" "D" "X"));
    EXPECT_TRUE(bench.saw("              *** ERROR #  70  AT LINE #  820  ***:"));
    EXPECT_FALSE(bench.saw("              *** YOU HAVE TOO MANY SUBTOTAL CATEGORIES (10 MAX)  ***"));
    EXPECT_EQ(file("ACME.SUM"), oldCards);
    EXPECT_EQ(file("ACME.HDR"), oldHeadings);
    EXPECT_FALSE(bench.drives.exists('B', "ACME.SUM~SAVE"));
    ::chmod(bench.drives.file('B', "ACME.SUM").c_str(), 0644);
  }
}

TEST_F(LedgerTest, AMissingOrUnwritableNameFileIsPassedOver) {
  writeCategories(plainCategories(2));
  expectExit(run(std::string(kCreate) + "\r" "X"));
  EXPECT_FALSE(bench.drives.exists('B', "ACME.KEY"));
  EXPECT_EQ(summary(20, 8), pad("-2", 8));

  writeNameFileWithOk();
  std::filesystem::remove(bench.drives.file('B', "ACME.SUM"));
  bench.files.failOpen(".KEY", 70);
  expectExit(run(std::string(kCreate) + "\r" "X"));
  EXPECT_EQ(summary(20, 8), pad("-2", 8));
  EXPECT_EQ(file("ACME.KEY").substr(20, 2), "OK");
}

// A write that fails while the columns are written is the creation's (840);
// the end mark "HERE" and the format header complete the format (850).
TEST_F(LedgerTest, AFailureWhileCreatingLeavesNoHalfMadeFormat) {
  struct Case {
    int write;  // of three columns: descriptors 1-3, header 4, heading lines 5-10, end mark 11
    const char* line;
  };
  for (const Case& c : {Case{3, "              *** ERROR #  61  AT LINE #  840  ***:"},
                        Case{7, "              *** ERROR #  61  AT LINE #  840  ***:"},
                        Case{4, "              *** ERROR #  61  AT LINE #  850  ***:"},
                        Case{11, "              *** ERROR #  61  AT LINE #  850  ***:"}}) {
    SCOPED_TRACE(c.write);
    writeCategories(plainCategories(3));
    bench.files.failWrite(c.write, 61);
    expectExit(run(std::string(kCreate) + "X"));
    std::string shown;  // the last error line of the transcript, this run's
    for (const std::string& line : bench.transcript()) {
      if (line.find("*** ERROR") != std::string::npos) shown = line;
    }
    EXPECT_EQ(shown.substr(0, std::string(c.line).size()), c.line) << bench.files.failedOperation();
    EXPECT_FALSE(bench.drives.exists('B', "ACME.HDR"));
    EXPECT_FALSE(bench.drives.exists('B', "ACME.SUM"));
  }
}

// The renames of a new format fail twice (the save and its retry at once), so
// its journal stays. A category changed next in the same run and a second
// format over it (the name is asked again, and taking the practice finishes
// the first format, whose card files the warning then names) stand after the
// next program's open. With 1, the finish at the next name fails too: its
// error line, the menu, and the name after it finishes the format.
class LedgerJournal : public LedgerTest, public ::testing::WithParamInterface<int> {};

TEST_P(LedgerJournal, AFormatAfterOneLeftToItsJournalStandsAfterTheNextOpen) {
  const bool finishFails = GetParam() == 1;
  writeCategories(plainCategories(2));
  bench.files.failJointSaveRenames(GetParam());
  expectExit(run(std::string(kCreate) + (finishFails ? "D" "ACME\r" : "") +
                 "D" "ACME\r" "2" "S" "COSTS\r" "\r" "\r" "Y" "D" "\r" "X"));
  EXPECT_EQ(bench.files.failures(), 2 + GetParam());
  EXPECT_TRUE(bench.saw("              *** ERROR #  57  AT LINE #  850  ***:"));
  EXPECT_EQ(bench.saw("              *** ERROR #  57  AT LINE #  300  ***:"), finishFails);
  EXPECT_TRUE(bench.saw("              *** WARNING - LEDGER CARD FILE EXISTS! ***"));
  EXPECT_TRUE(bench.saw("                            -- Ledger Card Headings Created --"));
  ASSERT_TRUE(takeAsTheNextProgram(bench));
  EXPECT_FALSE(bench.drives.exists('B', "ACME.SUM~SAVE"));
  EXPECT_EQ(heading(3), pad("COSTS", 12));
  EXPECT_EQ(heading(23), pad("HERE", 12));
  EXPECT_EQ(file("ACME.HDR").size(), 12u * 23);
  EXPECT_EQ(file("ACME.SUM").size(), 114u);
  EXPECT_EQ(summary(20, 8), pad("-2", 8));
}
INSTANTIATE_TEST_SUITE_P(FailuresOfTheFinishAtTheNextName, LedgerJournal, ::testing::Values(0, 1));

TEST_F(LedgerTest, TheQuestionLeadsToTheMenuOrTheEndStep) {
  writeCategories(plainCategories(1));
  expectExit(run("L" "ACME\r" "?" "n" "D" "ACME\r" "1" "\r" "\r" "\r" "X"));
  EXPECT_EQ(count("              Create/Re-Create Ledger Card Headings? Y/N"), 3);
  EXPECT_FALSE(bench.drives.exists('B', "ACME.SUM"));
  EXPECT_EQ(file("ACME.LST"), "old listing\r\n\x1a");  // RETURN leaves the listing alone
}

// ZORPSUB: a new ledger card format over an older heading file (no card data)
// writes only the records of its columns and the end mark; the others keep
// what the older file held.

TEST_F(ZorpsubTest, AnOlderHeadingFileKeepsTheRecordsPastTheNewColumns) {
  writeListing();
  writeCategories({{"FEES", 0, kCategoryAvailable}, {"COSTS", 0, kCategoryAvailable}});
  const std::string older(12 * 23, 'h');
  bench.drives.write('B', "ACME.HDR", older);
  expectExit(run("L" "ACME\r" "Y" "\r" "X"));
  EXPECT_FALSE(bench.saw("              *** WARNING - LEDGER CARD FILE EXISTS! ***"));
  const std::string expected = pad("FEES", 12) + pad("", 12) + pad("COSTS", 12) + pad("", 12) +
                               older.substr(4 * 12, 18 * 12) + pad("HERE", 12);
  EXPECT_EQ(file("ACME.HDR"), expected);
  EXPECT_EQ(file("ACME.SUM").substr(20, 8), pad("-2", 8));
}

}  // namespace
}  // namespace zorp::test
