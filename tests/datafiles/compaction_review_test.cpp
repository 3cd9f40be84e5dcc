// Compaction builds its new file as NEWAGEXX.AGE on the data drive, the name
// the operators know, and only that file replaces the ageing file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/name_file.h"
#include "datafiles/ageing_file.h"
#include "tests/support/practice.h"

namespace zorp {
namespace {

using test::TestBench;

constexpr char kStale = '\x55';

std::vector<std::string> filesOnB(const TestBench& bench) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(bench.drives.root() / "B")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Four name records (2 to 5): three live ones far out in the file and a
// deleted one; the header says 150 records with 3 in use, so compaction is due.
struct CompactionVia : ::testing::Test {
  TestBench bench;
  const std::vector<int> oldRecords = {100, 0, 120, 140};

  void SetUp() override {
    std::vector<NameRecord> names;
    for (std::size_t i = 0; i < oldRecords.size(); ++i) {
      NameRecord name;
      name.billingName = billingKey(oldRecords[i] ? "CLIENT" + std::to_string(i) : "||||||||.|||");
      name.addressRecord = oldRecords[i] ? 2 : 0;
      name.ageingRecord = oldRecords[i];
      names.push_back(name);
    }
    test::writeNames(bench.files, "B:ACME.KEY", names);
    AgeingFile ageing(bench.files, "B", "ACME");
    ageing.writeHeader(AgeingHeader{150, 3, 2});
    ageing.writeDate(2, 6, 30, 86);
    for (int record : oldRecords) {
      if (record == 0) continue;
      BalanceRecord balance;
      balance.slot(2) = SlotFigures{double(record), 1, -1};
      ageing.writeBalance(record, balance);
    }
  }
};

TEST_F(CompactionVia, AStaleNewFileFromAnInterruptedRunLeavesNothingBehind) {
  bench.drives.write('B', "NEWAGEXX.AGE", std::string(200 * kAgeingRecordLength, kStale));
  NameFile names(bench.files, "B:ACME.KEY");
  AgeingFile ageing(bench.files, "B", "ACME");
  ageing.compact(names, bench.console);

  EXPECT_EQ(filesOnB(bench), (std::vector<std::string>{"ACME.AGE", "ACME.KEY"}));
  std::string bytes = bench.drives.read('B', "ACME.AGE");
  EXPECT_EQ(bytes.size(), 6u * kAgeingRecordLength);
  EXPECT_EQ(bytes.find(kStale), std::string::npos) << "no byte of the stale file";
  EXPECT_EQ(ageing.readBalance(3).slot(2).start, 100);
  EXPECT_EQ(ageing.readBalance(4).slot(2).start, 0) << "the deleted name's record is empty";
  EXPECT_EQ(ageing.readBalance(6).slot(2).start, 140);
  EXPECT_EQ(names.read(3).ageingRecord, 0);
  EXPECT_EQ(names.read(5).ageingRecord, 6);
}

// A drive that refuses NEWAGEXX.AGE stops the compaction before anything changes.
TEST_F(CompactionVia, TheNewFileIsNamedNewagexx) {
  const std::string ageingBefore = bench.drives.read('B', "ACME.AGE");
  const std::string namesBefore = bench.drives.read('B', "ACME.KEY");
  NameFile names(bench.files, "B:ACME.KEY");
  AgeingFile ageing(bench.files, "B", "ACME");
  bench.files.failOpen("B:NEWAGEXX.AGE", err::kWriteProtect);
  try {
    ageing.compact(names, bench.console);
    FAIL() << "the new file was not NEWAGEXX.AGE";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), err::kWriteProtect);
  }
  bench.files.failOpen("", 0);
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE"), ageingBefore);
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), namesBefore);
  EXPECT_EQ(filesOnB(bench), (std::vector<std::string>{"ACME.AGE", "ACME.KEY"}));
}

}  // namespace
}  // namespace zorp
