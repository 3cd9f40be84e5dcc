// ZORPMRG screens line by line around its refusals and reports, the code
// number that makes an old file present, and the screen a failing header write
// leaves.

#include <gtest/gtest.h>

#include <algorithm>

#include "merge/bill_merge.h"
#include "tests/support/bill_fixture.h"
#include "tests/support/test_support.h"

namespace zorp::test {
namespace {

const std::vector<OldEntry> kFeb = {{2, "DELTA", 3, 0}, {3, "ECHO", 4, 2}};

class BillMergeReviewTest : public ::testing::Test {
 protected:
  TestBench bench;

  void SetUp() override {
    bench.drives.setDataDrive('A');
    bench.drives.write('A', "FEB.BIL", billFile(kFeb));
    bench.drives.write('A', "FEB.DSC", narrativeFile({"FEB LINE"}));
  }
  // `lines` stand one after the other in the transcript, from the first line
  // that equals lines[0] on.
  void expectLines(const std::vector<std::string>& lines) {
    std::vector<std::string> all = bench.transcript();
    auto start = std::find(all.begin(), all.end(), lines[0]);
    ASSERT_NE(start, all.end()) << "no line \"" << lines[0] << "\"";
    std::vector<std::string> seen(start, start + std::min<std::ptrdiff_t>(all.end() - start,
                                                                            std::ptrdiff_t(lines.size())));
    EXPECT_EQ(seen, lines);
  }
};

int header(const std::string& bytes) {
  if (bytes.size() < 2) return 0;
  return std::int16_t(static_cast<unsigned char>(bytes[0]) |
                      (static_cast<unsigned char>(bytes[1]) << 8));
}

const char* const kNewQuestion = "     On What DISK Drive And Under What FILE NAME Do You";
const std::string kCol15(14, ' ');
const char* const kOldQuestion = "              What Is The DISK Drive Letter And The FILE NAME";

TEST_F(BillMergeReviewTest, RefusalsAndReportsStandBetweenTheirBlankLines) {
  bench.drives.write('B', "USED.BIL", billFile(kFeb));
  bench.drives.drive('C');
  bench.keys.type("\rBNEW\rb:used\rB:NEW\rC:NONE\rA:FEB\r\rX");
  bench.run<BillMerge>();
  expectLines({"                BNEW\u2591\u2591\u2591\u2591\u2591\u2591",
               "               *** NEED A DRIVE LETTER & A COLON ***", "", kNewQuestion});
  expectLines({"*** THIS FILE B:USED ALREADY IN USE", "", "", kNewQuestion});
  expectLines({"  *** I CAN'T FIND THAT FILE NAME ***", "Your Files Are:", "",
               "***  THERE ARE NO .BIL FILES ON THAT DISK ***", "", "", kOldQuestion});
  expectLines({"                A:FEB\u2591\u2591\u2591\u2591\u2591", "              *** WORKING ***",
               "_", "              DELTA", "_", "              ECHO", "",
               "   OK, DONE.  WANT TO DO ANOTHER?", "", "", kOldQuestion});
}

// The start-up screen: the authorship line, 23 blank lines, the two title lines
// at column 1, the menu and 10 blank lines, then the key wait's row. A later
// return shows the menu alone, after one blank line.
TEST_F(BillMergeReviewTest, TheStartUpScreenAndTheLaterOpeningMenu) {
  bench.keys.type("\r\rX");
  bench.run<BillMerge>();
  const std::vector<std::string> all = bench.transcript();
  const std::vector<std::string> menu = {kCol15 + "M  To Go To The MAIN Menu.",
                                         kCol15 + "X  To Go To The Operating System",
                                         kCol15 + "RETURN  To CONTINUE"};
  std::vector<std::string> first = {"authorship"};
  first.insert(first.end(), 23, "");
  first.push_back("       This Is The Program Used to ADD Several Of Your Data");
  first.push_back("        Files Together Into One Big File.");  // seven blanks and a tab
  first.insert(first.end(), menu.begin(), menu.end());
  first.insert(first.end(), 10, "");
  first.push_back("");  // the key wait: a blank at column 15
  first.push_back("");
  first.push_back(kNewQuestion);
  ASSERT_GE(all.size(), first.size());
  EXPECT_NE(all[0].find_first_not_of(' '), std::string::npos) << "no authorship line";
  EXPECT_EQ(std::vector<std::string>(all.begin() + 1, all.begin() + std::ptrdiff_t(first.size())),
            std::vector<std::string>(first.begin() + 1, first.end()));

  // RETURN at the new file question: the menu again, after one blank line.
  auto again = std::find(all.begin() + std::ptrdiff_t(first.size()), all.end(), menu[0]);
  ASSERT_NE(again, all.end());
  ASSERT_GE(again - all.begin(), 2);
  EXPECT_EQ(*(again - 1), "");
  EXPECT_NE((again - 2)->find("\u2591 \u2591\u2591\u2591\u2591\u2591\u2591\u2591\u2591"),
            std::string::npos)
      << "the empty reply's template row, then the blank line";
  EXPECT_EQ(std::vector<std::string>(again, again + 3), menu);
  EXPECT_EQ(std::count(all.begin(), all.end(), first[24]), 1) << "the title once";
}

// Record 2's code number alone tells an old file that is there from one that is not.
TEST_F(BillMergeReviewTest, RecordTwosCodeNumberFrom1To65MakesAnOldFilePresent) {
  struct Case {
    int code;
    bool present;
  };
  for (Case c : {Case{65, true}, Case{1, true}, Case{66, false}, Case{0, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.code);
    TestBench run;
    run.drives.setDataDrive('A');
    std::vector<OldEntry> old = kFeb;
    old[0].code = c.code;
    run.drives.write('A', "OLD.BIL", billFile(old));
    run.keys.type("\rB:NEW\rA:OLD\r\rX");
    run.run<BillMerge>();
    EXPECT_EQ(run.saw("  *** I CAN'T FIND THAT FILE NAME ***"), !c.present);
    EXPECT_EQ(run.drives.read('B', "NEW.BIL").size(), c.present ? 3u * 42 : 0u);
    EXPECT_EQ(run.drives.read('A', "OLD.BIL"), billFile(old));
  }
}

// The screen is cleared when the old file's records are in, before the headers
// are written: a header that cannot be written is reported on a clear screen.
TEST_F(BillMergeReviewTest, AFailingHeaderWriteIsReportedOnAClearedScreen) {
  for (int nth : {3, 4}) {  // writes: narratives, entries, narrative header, bill header
    SCOPED_TRACE(nth);
    TestBench run;
    run.drives.setDataDrive('A');
    run.drives.write('A', "FEB.BIL", billFile(kFeb));
    run.drives.write('A', "FEB.DSC", narrativeFile({"FEB LINE"}));
    run.files.failWrite(nth, 57);
    run.keys.type("\rB:NEW\rA:FEB\rX");
    run.run<BillMerge>();
    std::string bil = run.drives.read('B', "NEW.BIL");
    ASSERT_EQ(bil.size(), 3u * 42);  // the records are in
    EXPECT_EQ(header(bil), 0);
    EXPECT_EQ(run.console.screen().trimmedRow(1), " *** ERROR #  57  AT LINE #  60")
        << run.console.screen().dump();
  }
}

}  // namespace
}  // namespace zorp::test
