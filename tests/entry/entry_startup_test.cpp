// ZORPIN start-up: the billing code file name, the name file checks and the
// hand-off to the sort, new and old bill files, drives, names and period dates.
#include "tests/entry/entry_scenario.h"

#include "datafiles/bill_file.h"
#include "datafiles/period_dates.h"
#include "frame/drive.h"

namespace zorp::test {
namespace {

using EntryStartup = EntryScenario;

TEST_F(EntryStartup, NewBillFileReachesTheBillingNamePromptAndEndsWithDone) {
  ProgramEnd end = run(newBills() + "///\rX");
  expectExit(end);
  EXPECT_TRUE(saw("              BILLING NAME?"));
  EXPECT_TRUE(saw("              *** DONE ***"));
  std::optional<BillPeriodDates> dates = findPeriodDates(bench.files, "B", "B:JAN84");
  ASSERT_TRUE(dates);
  EXPECT_EQ(dates->start, "8-1-83");
  EXPECT_EQ(dates->end, "8-31-83");
}

}  // namespace
}  // namespace zorp::test
namespace zorp::test {
TEST_F(EntryScenario, DISABLED_Show) {
  run(newBills() + "SMITH\rD8-15-83\r2.5LTR\rNFIRST LINE\r\r///\rX");
  for (const std::string& line : bench.transcript()) std::cout << "|" << line << "\n";
}
}
