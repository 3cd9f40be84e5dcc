// ZORPMRG's headers and trap. The bill header changes only its first two
// bytes, the narrative header is written whole. An old file on a drive that
// is not ready asks for the next old file with the new file still open and
// its counters running on; any other failure shows the error line and goes
// back to the opening menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "merge/bill_merge.h"
#include "tests/support/bill_fixture.h"
#include "tests/support/test_support.h"

namespace zorp::test {
namespace {

const std::string kCol15(14, ' ');
const std::vector<OldEntry> kJan = {{2, "ACME", 7, 2}, {3, "BAKER", 65, 0}};
const std::vector<OldEntry> kFeb = {{2, "DELTA", 3, 0}, {3, "ECHO", 4, 2}};

void prepare(TestBench& bench) {
  bench.drives.setDataDrive('A');
  bench.drives.write('A', "JAN.BIL", billFile(kJan));
  bench.drives.write('A', "JAN.DSC", narrativeFile({"JAN LINE"}));
  bench.drives.write('A', "FEB.BIL", billFile(kFeb));
  bench.drives.write('A', "FEB.DSC", narrativeFile({"FEB LINE"}));
}

// The lines of the transcript from the first that equals `first`, as many as `count`.
std::vector<std::string> linesFrom(const TestBench& bench, const std::string& first,
                                   std::size_t count) {
  const std::vector<std::string> all = bench.transcript();
  auto at = std::find(all.begin(), all.end(), first);
  auto end = at + std::min<std::ptrdiff_t>(all.end() - at, std::ptrdiff_t(count));
  return {at, end};
}

TEST(BillMergeAudit, AnOldFileOnADriveNotReadyAsksForTheNextOldFile) {
  TestBench bench;
  prepare(bench);
  bench.keys.type("\rB:NEW\rA:JAN\rK:JAN\rA:FEB\r\rX");
  EXPECT_EQ(bench.run<BillMerge>().status, 0);
  EXPECT_EQ(linesFrom(bench, kCol15 + "*** THAT DRIVE NOT READY/AVAILABLE ***", 4),
            (std::vector<std::string>{kCol15 + "*** THAT DRIVE NOT READY/AVAILABLE ***", "",
                                      kCol15 + "What Is The DISK Drive Letter And The FILE NAME",
                                      kCol15 + "  Of The  OLD  File You Want To Add To This New File?"}));
  EXPECT_EQ(bench.drives.read('B', "NEW.BIL"),
            newBillHeader(5) + mergedRecord(kJan[0], 2, 2) + mergedRecord(kJan[1], 3, 0) +
                mergedRecord(kFeb[0], 4, 0) + mergedRecord(kFeb[1], 5, 3));
  EXPECT_EQ(bench.drives.read('B', "NEW.DSC"),
            newNarrativeHeader(3) + narrativeLine("JAN LINE") + narrativeLine("FEB LINE"));
}

TEST(BillMergeAudit, AFailingAppendShowsTheErrorLineThenTheOpeningMenu) {
  TestBench bench;
  prepare(bench);
  bench.files.diskFullAfter(0);
  bench.keys.type("\rB:NEW\rA:JAN\rX");
  const ProgramEnd end = bench.run<BillMerge>();
  EXPECT_EQ(end.next, "");
  EXPECT_EQ(end.status, 0) << "X at the opening menu ends the program";
  EXPECT_EQ(linesFrom(bench, " *** ERROR #  61  AT LINE #  60", 3),
            (std::vector<std::string>{" *** ERROR #  61  AT LINE #  60", "",
                                      kCol15 + "M  To Go To The MAIN Menu."}));
  EXPECT_EQ(bench.drives.read('A', "JAN.BIL"), billFile(kJan));
}

// A new file that holds only a header record reading 0 is new; its header keeps
// its other 40 bytes, the narrative header becomes the count and 62 blanks.
TEST(BillMergeAudit, TheBillHeaderChangesOnlyItsFirstTwoBytes) {
  TestBench bench;
  prepare(bench);
  const std::string rest = "LEFT BY AN EARLIER PROGRAM, NOT A COUNT.";
  ASSERT_EQ(rest.size(), 40u);
  bench.drives.write('B', "NEW.BIL", int16Bytes(0) + rest);
  bench.drives.write('B', "NEW.DSC", std::string(64, 'x'));
  bench.keys.type("\rB:NEW\rA:FEB\r\rX");
  EXPECT_EQ(bench.run<BillMerge>().status, 0);
  EXPECT_EQ(bench.drives.read('B', "NEW.BIL"),
            int16Bytes(3) + rest + mergedRecord(kFeb[0], 2, 0) + mergedRecord(kFeb[1], 3, 2));
  EXPECT_EQ(bench.drives.read('B', "NEW.DSC"), newNarrativeHeader(2) + narrativeLine("FEB LINE"));
}

}  // namespace
}  // namespace zorp::test
