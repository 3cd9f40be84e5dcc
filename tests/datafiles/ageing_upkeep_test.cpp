// Housekeeping and compaction of the ageing file, with the name file they renumber.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/name_file.h"
#include "datafiles/ageing_and_names.h"
#include "datafiles/ageing_file.h"
#include "datafiles/practice_lock.h"
#include "tests/support/fault_loop.h"
#include "tests/support/kill_points.h"
#include "tests/support/practice.h"

namespace zorp {
namespace {

using test::TestBench;

std::vector<NameRecord> namesCalled(int count, int firstAgeing = 0) {
  std::vector<NameRecord> names;
  for (int i = 0; i < count; ++i) {
    NameRecord name;
    name.billingName = billingKey("CLIENT" + std::to_string(100 + i));
    name.addressRecord = 2;
    name.ageingRecord = firstAgeing ? firstAgeing + i : 0;
    names.push_back(name);
  }
  return names;
}

std::vector<std::string> filesOnB(const TestBench& bench) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(bench.drives.root() / "B")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

int countOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(AgeingHousekeeping, TenNamesGiveHeaderTwelveTenSlotOneAndRecordRPlusOne) {
  TestBench bench;
  test::writeNames(bench.files, "B:ACME.KEY", namesCalled(10));
  bench.drives.write('B', "ACME.AGE", std::string(30 * kAgeingRecordLength, '\x77'));
  NameFile names(bench.files, "B:ACME.KEY");
  AgeingFile ageing(bench.files, "B", "ACME");
  ageing.writeHeader(AgeingHeader{2, 0, 3});  // an old file that is not set up
  ageing.housekeep(names, bench.printer);

  AgeingHeader header = ageing.readHeader();
  EXPECT_EQ(header.lastRecord, 12);
  EXPECT_EQ(header.inUse, 10);
  EXPECT_EQ(header.slot, 1);
  for (int r = 2; r <= 11; ++r) EXPECT_EQ(names.read(r).ageingRecord, r + 1) << r;
  std::string bytes = bench.drives.read('B', "ACME.AGE");
  EXPECT_EQ(bytes.substr(kAgeingRecordLength, 11 * kAgeingRecordLength),
            std::string(11 * kAgeingRecordLength, '\0'))
      << "dates and balance records 3 to 12 zeroed";
  EXPECT_EQ(ageing.readDates()[0].month, 0);
  const std::string& shown = bench.printer.received();
  EXPECT_EQ(shown.rfind(std::string(14, ' ') + "Please Wait -- Housekeeping\r\n", 0), 0u);
  EXPECT_EQ(countOf(shown, " - "), 12 + 10)
      << "one per zeroed record and per name";
}

TEST(AgeingHousekeeping, NameFileWithoutNamesGivesThreeAndOne) {
  TestBench bench;
  test::writeNames(bench.files, "B:ACME.KEY", {});
  NameFile names(bench.files, "B:ACME.KEY");
  AgeingFile ageing(bench.files, "B", "ACME");
  ageing.housekeep(names, bench.console);
  AgeingHeader header = ageing.readHeader();
  EXPECT_EQ(header.lastRecord, 3);
  EXPECT_EQ(header.inUse, 1);
  EXPECT_TRUE(AgeingFile::isSetUp(header));
}

TEST(AgeingHousekeeping, RefusesANameHeaderPastFiveHundredNames) {
  TestBench bench;
  test::writeNames(bench.files, "B:ACME.KEY", {});
  NameFile names(bench.files, "B:ACME.KEY");
  NameHeader header = names.header();
  header.lastRecord = 9000;
  names.writeHeader(header);
  AgeingFile ageing(bench.files, "B", "ACME");
  EXPECT_THROW(ageing.housekeep(names, bench.console), Failure);
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE"), "") << "nothing written";
}

// A freshly housekept file of 120 names (header 122 and 120) of which 99 are
// deleted: the gap is 101, so compaction is due.
struct Compaction : ::testing::Test {
  TestBench bench;
  static constexpr int kNames = 120;

  void SetUp() override { writeFixture(bench); }
  static void writeFixture(TestBench& bench) {
    test::writeNames(bench.files, "B:ACME.KEY", namesCalled(kNames));
    NameFile names(bench.files, "B:ACME.KEY");
    AgeingFile ageing(bench.files, "B", "ACME");
    ageing.housekeep(names, bench.console);
    ageing.writeDate(2, 6, 30, 86);
    for (int r = 2; r <= kNames + 1; ++r) {
      BalanceRecord balance;
      balance.slot(1) = SlotFigures{double(r), double(2 * r), -1};
      balance.slot(4).charges = 0.5;
      ageing.writeBalance(r + 1, balance);
    }
    for (int r = 2; r <= kNames + 1; ++r) {
      if (!deleted(r)) continue;
      NameRecord name = names.read(r);
      name.billingName = std::string(kDeletedMark);
      name.ageingRecord = 0;
      names.write(r, name);
      ageing.release();
    }
    AgeingHeader header = ageing.readHeader();
    header.slot = 3;
    ageing.writeHeader(header);
  }
  // Names 1 to 99 of every 120 are deleted, spread over the file.
  static bool deleted(int r) { return r % 6 != 0 && (r - 2) < 118; }
};

TEST_F(Compaction, AfterNinetyNineDeletionsNamesPointAtRPlusOneAndTheHeaderIsTwoApart) {
  int deletions = 0;
  for (int r = 2; r <= kNames + 1; ++r) deletions += deleted(r);
  ASSERT_EQ(deletions, 99);
  NameFile names(bench.files, "B:ACME.KEY");
  // Live names first point elsewhere, as after earlier allocations.
  for (int r = 6; r <= kNames + 1; r += 6) {
    NameRecord name = names.read(r);
    name.ageingRecord = 200 + r;
    names.write(r, name);
    AgeingFile(bench.files, "B", "ACME").writeBalance(200 + r, [&] {
      BalanceRecord b;
      b.slot(1) = SlotFigures{double(r), double(2 * r), -1};
      b.slot(4).charges = 0.5;
      return b;
    }());
  }
  AgeingFile ageing(bench.files, "B", "ACME");
  ASSERT_TRUE(AgeingFile::needsCompaction(ageing.readHeader()));
  ageing.compact(names, bench.printer);
  EXPECT_EQ(bench.printer.received(), [] {
    std::string marks;
    for (int r = 2; r <= kNames + 1; ++r) marks += " -";
    return marks;
  }()) << "one mark per name record, no line end";

  AgeingHeader header = ageing.readHeader();
  EXPECT_EQ(header.lastRecord, kNames + 2);
  EXPECT_EQ(header.inUse, kNames);
  EXPECT_EQ(header.slot, 3);
  EXPECT_FALSE(AgeingFile::needsCompaction(header));
  EXPECT_EQ(ageing.readDates()[1].day, 30) << "the dates record is kept";
  for (int r = 2; r <= kNames + 1; ++r) {
    NameRecord name = names.read(r);
    if (deleted(r)) {
      EXPECT_EQ(name.ageingRecord, 0) << r;
      EXPECT_EQ(ageing.readBalance(r + 1).slot(1).start, 0) << "dropped " << r;
      continue;
    }
    EXPECT_EQ(name.ageingRecord, r + 1) << r;
    BalanceRecord kept = ageing.readBalance(r + 1);
    EXPECT_EQ(kept.slot(1).start, r);
    EXPECT_EQ(kept.slot(1).charges, 2 * r);
    EXPECT_EQ(kept.slot(4).charges, 0.5) << "all four slots kept";
  }
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE").size(),
            static_cast<std::size_t>(kNames + 2) * kAgeingRecordLength);
  EXPECT_EQ(filesOnB(bench), (std::vector<std::string>{"ACME.AGE", "ACME.KEY"}));
}

// Each file operation of a compaction failing in turn: the ageing file and
// the name file as they were or compacted, nothing left beside them.
TEST(CompactionFaults, EveryFailingOperationLeavesBothFilesOldOrNew) {
  test::FaultScenario scenario;
  scenario.prepare = [](TestBench& bench) { Compaction::writeFixture(bench); };
  scenario.run = test::runs([](TestBench& bench) {
    NameFile names(bench.files, "B:ACME.KEY");
    AgeingFile ageing(bench.files, "B", "ACME");
    ageing.compact(names, bench.console);
  });
  scenario.reaction = test::Reaction::toCaller();
  scenario.check = [](TestBench& bench, const test::FaultRun&) {
    EXPECT_EQ(filesOnB(bench), (std::vector<std::string>{"ACME.AGE", "ACME.KEY"}));
  };
  EXPECT_GT(test::failEachOperationInTurn(scenario), 20 + 2) << "every copied record is a write";
}

// Names 2, 4 and 6 live with their balances far up (start balance r), the
// others deleted, for a compaction that moves every balance.
void writeMovingBalances(TestBench& bench) {
  std::vector<NameRecord> records;
  for (int r = 2; r <= 7; ++r) {
    NameRecord name;
    name.billingName = billingKey(r % 2 == 0 ? "LIVE" + std::to_string(r) : std::string(kDeletedMark));
    name.addressRecord = 2;
    name.ageingRecord = r % 2 == 0 ? 200 + r : 0;
    records.push_back(name);
  }
  test::writeNames(bench.files, "B:ACME.KEY", records);
  AgeingFile ageing(bench.files, "B", "ACME");
  for (int r : {2, 4, 6}) {
    BalanceRecord balance;
    balance.slot(1).start = r;
    ageing.writeBalance(200 + r, balance);
  }
  ageing.writeHeader(AgeingHeader{206, 3, 1});
}

// A compaction stopped dead at any of its file operations: the next opening
// of the practice finishes it, or finds it never began; either way each live
// name still points at its own balance and no journal is left.
TEST(CompactionStops, TheNextOpeningFinishesWhatAStopBrokeOff) {
  int stops = 0;
  for (int killAt = 1; killAt < 1000; ++killAt) {
    TestBench bench;
    bench.drives.setDataDrive('B');
    writeMovingBalances(bench);
    test::KillingFileSystem dying(*bench.posix, killAt);
    try {
      NameFile names(dying, "B:ACME.KEY");
      AgeingFile ageing(dying, "B", "ACME");
      ageing.compact(names, bench.console);
    } catch (const test::Killed&) {
      ++stops;
    }
    finishAgeingAndNames(*bench.posix, "B", "ACME");
    NameFile names(*bench.posix, "B:ACME.KEY");
    AgeingFile ageing(*bench.posix, "B", "ACME");
    for (int r : {2, 4, 6}) {
      EXPECT_EQ(ageing.readBalance(names.read(r).ageingRecord).slot(1).start, r)
          << "stopped at operation " << killAt << ", name record " << r;
    }
    EXPECT_FALSE(bench.drives.exists('B', "ACME.AGE~SAVE")) << killAt;
    if (!dying.dead()) break;
  }
  EXPECT_GT(stops, 10);
}

// Compaction builds its new file as NEWAGEXX.AGE on the data drive, the name
// the operators know, and only that file replaces the ageing file.

constexpr char kStale = '\x55';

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

// Name records 2 to 7 away from their new records r + 1: some old numbers are
// other names' new ones (name 2 sits at 5, name 4's new record, and name 4 at
// 3, name 2's new record), so a name left with its old number in the new file
// shows another client's balances. Record 3 is a deleted name; record 100 a
// dead balance. The client of name record r starts slot 2 with 1000 + r.
struct ScatteredNames {
  static constexpr std::array<int, 6> kOldRecords = {5, 0, 3, 140, 4, 60};
  static constexpr int kLast = 7;

  static void write(TestBench& bench) {
    std::vector<NameRecord> names;
    for (int r = 2; r <= kLast; ++r) {
      NameRecord name;
      const int old = kOldRecords[r - 2];
      name.billingName = billingKey(old ? "CLIENT" + std::to_string(r) : std::string(kDeletedMark));
      name.addressRecord = old ? 2 : 0;
      name.ageingRecord = old;
      names.push_back(name);
    }
    test::writeNames(bench.files, "B:ACME.KEY", names);
    AgeingFile ageing(bench.files, "B", "ACME");
    ageing.writeHeader(AgeingHeader{150, 5, 2});
    ageing.writeDate(2, 6, 30, 86);
    BalanceRecord dead;
    dead.slot(2).start = -1;
    ageing.writeBalance(100, dead);
    for (int r = 2; r <= kLast; ++r) {
      if (kOldRecords[r - 2] == 0) continue;
      BalanceRecord balance;
      balance.slot(2) = SlotFigures{1000.0 + r, 1, -1};
      balance.slot(4).charges = r;
      ageing.writeBalance(kOldRecords[r - 2], balance);
    }
  }
  static void compact(FileSystem& fs, ItemOutput& screen) {
    NameFile names(fs, "B:ACME.KEY");
    AgeingFile ageing(fs, "B", "ACME");
    ageing.compact(names, screen);
  }
  // The two files' bytes.
  static std::pair<std::string, std::string> pair(const TestBench& bench) {
    return {bench.drives.read('B', "ACME.AGE"), bench.drives.read('B', "ACME.KEY")};
  }
  // Every live name points at its own balances (old file or new alike).
  static void expectOwnBalances(FileSystem& fs, const std::string& when) {
    NameFile names(fs, "B:ACME.KEY", OpenMode::kInput);
    AgeingFile ageing(fs, "B", "ACME", OpenMode::kInput);
    for (int r = 2; r <= kLast; ++r) {
      if (kOldRecords[r - 2] == 0) continue;
      const BalanceRecord balance = ageing.readBalance(names.read(r).ageingRecord);
      EXPECT_EQ(balance.slot(2).start, 1000 + r) << "name record " << r << " " << when;
      EXPECT_EQ(balance.slot(4).charges, r) << "name record " << r << " " << when;
    }
  }
};

TEST(CompactionRenumbering, NamesAwayFromTheirNewRecordsKeepTheirOwnBalances) {
  TestBench bench;
  ScatteredNames::write(bench);
  const auto before = ScatteredNames::pair(bench);
  ScatteredNames::compact(bench.files, bench.printer);
  EXPECT_EQ(bench.printer.received(), " - - - - - -");
  ScatteredNames::expectOwnBalances(bench.files, "after the compaction");
  NameFile names(bench.files, "B:ACME.KEY");
  AgeingFile ageing(bench.files, "B", "ACME");
  for (int r = 2; r <= ScatteredNames::kLast; ++r) {
    const bool live = ScatteredNames::kOldRecords[r - 2] != 0;
    EXPECT_EQ(names.read(r).ageingRecord, live ? r + 1 : 0) << r;
  }
  AgeingHeader header = ageing.readHeader();
  EXPECT_EQ(header.lastRecord, 8);
  EXPECT_EQ(header.inUse, 6);
  EXPECT_EQ(header.slot, 2);
  EXPECT_EQ(ageing.readBalance(4).slot(2).start, 0) << "the deleted name's slot is empty";
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE").size(), 8u * kAgeingRecordLength);
  const auto after = ScatteredNames::pair(bench);
  EXPECT_NE(after.second, before.second) << "the name file is renumbered";
  // Only the ageing record numbers of the name records changed.
  ASSERT_EQ(after.second.size(), before.second.size());
  for (std::size_t at = 0; at < before.second.size(); ++at) {
    const std::size_t field = at % kNameRecordLength;
    if (at >= kNameRecordLength && (field == 54 || field == 55)) continue;
    EXPECT_EQ(after.second[at], before.second[at]) << "byte " << at;
  }
  EXPECT_EQ(filesOnB(bench), (std::vector<std::string>{"ACME.AGE", "ACME.KEY"}));
}

// Each file operation failing in turn: both files old or both new, never the
// names renumbered without the new ageing file or the other way round, and
// every name at its own balances.
TEST(CompactionFaults, NamesAwayFromTheirNewRecordsAreNeverLeftPointingIntoTheWrongFile) {
  TestBench oldBench;
  ScatteredNames::write(oldBench);
  const auto oldPair = ScatteredNames::pair(oldBench);
  TestBench newBench;
  ScatteredNames::write(newBench);
  ScatteredNames::compact(newBench.files, newBench.console);
  const auto newPair = ScatteredNames::pair(newBench);
  ASSERT_NE(oldPair.first, newPair.first);
  ASSERT_NE(oldPair.second, newPair.second);

  test::FaultScenario scenario;
  scenario.prepare = [](TestBench& bench) { ScatteredNames::write(bench); };
  scenario.run = test::runs(
      [](TestBench& bench) { ScatteredNames::compact(bench.files, bench.console); });
  scenario.reaction = test::Reaction::toCaller();
  scenario.check = [&](TestBench& bench, const test::FaultRun& run) {
    const auto now = ScatteredNames::pair(bench);
    EXPECT_TRUE(now == oldPair || now == newPair) << "both old or both new: " << run.operation;
    ScatteredNames::expectOwnBalances(bench.files, "after " + run.operation);
  };
  EXPECT_GT(test::failEachOperationInTurn(scenario), 12);
}

// A stop at every operation of a compaction, between the two replacements
// among them: taking the practice (the next open of any program) finishes the
// pair, and a later compaction works over whatever the stop left behind.
TEST(CompactionFaults, AStopBetweenTheTwoReplacementsIsFinishedByTheNextOpen) {
  TestBench newBench;
  ScatteredNames::write(newBench);
  ScatteredNames::compact(newBench.files, newBench.console);
  const auto newPair = ScatteredNames::pair(newBench);

  TestBench bench;
  std::pair<std::string, std::string> oldPair;
  int torn = 0;
  const int operations = test::forEachKillPoint(
      [&] {
        for (const auto& entry : std::filesystem::directory_iterator(bench.drives.root() / "B")) {
          std::filesystem::remove(entry.path());
        }
        ScatteredNames::write(bench);
        oldPair = ScatteredNames::pair(bench);
      },
      [&](FileSystem& fs) { ScatteredNames::compact(fs, bench.console); },
      [&](int killAt) {
        const std::string when = "after a stop at " + std::to_string(killAt);
        const auto now = ScatteredNames::pair(bench);
        if (now != oldPair && now != newPair) ++torn;
        {
          PracticeLock practice;
          ASSERT_TRUE(practice.takePractice(bench.files, "B", "ACME"));
        }
        const auto finished = ScatteredNames::pair(bench);
        EXPECT_TRUE(finished == oldPair || finished == newPair) << when;
        EXPECT_FALSE(bench.drives.exists('B', "ACME.AGE~SAVE")) << when;
        ScatteredNames::expectOwnBalances(bench.files, when);
        ScatteredNames::compact(bench.files, bench.console);
        EXPECT_EQ(ScatteredNames::pair(bench), newPair) << "compacted again " << when;
      },
      *bench.posix);
  EXPECT_GT(operations, 12);
  EXPECT_GT(torn, 0) << "some stops fall between the two replacements";
}

}  // namespace
}  // namespace zorp
