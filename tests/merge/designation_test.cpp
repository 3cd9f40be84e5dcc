// ZORPMRG's designation checks: a reply that fails several checks gets the
// message of the first in their order; at the old file question a refusal asks
// for the old file again and appends nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "merge/bill_merge.h"
#include "datafiles/designation.h"
#include "tests/support/bill_fixture.h"
#include "tests/support/test_support.h"

namespace zorp::test {
namespace {

const std::string kNeedColon = " *** NEED A DRIVE LETTER & A COLON ***";
const std::string kNoPeriods = " *** NO PERIODS ***";
const std::string kTooLong = " *** NAME TOO LONG ***";
const std::string kBadName = "*** BAD FILE NAME ***";
const std::string kBadDrive = "*** BAD DRIVE NAME ***";

TEST(DesignationChecks, TheFirstFailingCheckInTheirOrderSpeaks) {
  struct Case {
    std::string reply;
    std::string refusal;  // empty: accepted
    std::string designation = "";
  };
  const std::vector<Case> cases = {
      {"B", kNeedColon},
      {"BA.B", kNeedColon},                 // no colon second, and a period
      {":B:", kNeedColon},
      {"B:A.BCDEFGHIJ", kNoPeriods},        // a period, and too long
      {"M:ABCDEFGHI", kTooLong},            // too long, and a bad drive
      {"M:", kBadName},                     // too short, and a bad drive
      {"::", kBadName},
      {"m:a", kBadDrive},
      {"::X", kBadDrive},
      {"@:ABC", kBadDrive},
      {"l:abcdefgh", "", "L:ABCDEFGH"},     // 10 characters, drive L
      {"a:b  c", "", std::string("A:B\0 C", 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    const DesignationReply checked = checkDesignation(c.reply);
    if (c.refusal.empty()) {
      ASSERT_TRUE(checked.accepted()) << checked.refusal;
      EXPECT_EQ(checked.designation, c.designation);
    } else {
      ASSERT_FALSE(checked.accepted());
      EXPECT_EQ(std::string(checked.refusal), c.refusal);
    }
  }
}

TEST(DesignationChecks, ARefusedOldFileAsksForTheOldFileAgain) {
  const std::vector<OldEntry> feb = {{2, "DELTA", 3, 0}, {3, "ECHO", 4, 2}};
  TestBench bench;
  bench.drives.setDataDrive('A');
  bench.drives.write('A', "FEB.BIL", billFile(feb));
  bench.drives.write('A', "FEB.DSC", narrativeFile({"FEB LINE"}));
  bench.keys.type("\rB:NEW\rAFEB\rA:FEB.BIL\rA:FEBRUARY83\rA:\rQ:FEB\rA:FEB\r\rX");
  EXPECT_EQ(bench.run<BillMerge>().status, 0);
  const std::string col15(14, ' ');
  const std::string oldQuestion = col15 + "What Is The DISK Drive Letter And The FILE NAME";
  const std::vector<std::string> lines = bench.transcript();
  for (const std::string& refusal : {kNeedColon, kNoPeriods, kTooLong, kBadName, kBadDrive}) {
    SCOPED_TRACE(refusal);
    auto at = std::find(lines.begin(), lines.end(), col15 + refusal);
    ASSERT_NE(at, lines.end());
    ASSERT_GE(lines.end() - at, 3);
    EXPECT_EQ(*(at + 1), "");
    EXPECT_EQ(*(at + 2), oldQuestion) << "the old file question again";
  }
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "     On What DISK Drive And Under What FILE NAME Do You"),
            1)
      << "the new file is asked for once";
  EXPECT_EQ(bench.drives.read('B', "NEW.BIL"),
            newBillHeader(3) + mergedRecord(feb[0], 2, 0) + mergedRecord(feb[1], 3, 2));
}

}  // namespace
}  // namespace zorp::test
