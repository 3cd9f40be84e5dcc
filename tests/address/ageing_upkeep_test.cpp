// ZORPADR keeping the ageing file tidy at start-up: housekeeping of a missing
// file, compaction when too many balance records are dead, and the slot.

#include "tests/support/practice.h"
#include "tests/address/address_scenario.h"

namespace zorp::test {
namespace {

class AgeingUpkeep : public AddressScenario {
 protected:
  // Names N00, N01, ... in order, so that leaving rewrites nothing.
  void writeOrderedClients(int n) {
    std::vector<Client> clients;
    for (int i = 0; i < n; ++i) clients.push_back({"N" + std::string(i < 10 ? "0" : "") + std::to_string(i)});
    writeClients(clients, 'S');
  }
};

TEST_F(AgeingUpkeep, AMissingAgeingFileIsHousekeptFromTheNameFile) {
  writeOrderedClients(10);
  bench.files.remove("B:ACME.AGE");
  expectExit(run(kOpenAcme + "X"));
  EXPECT_TRUE(bench.saw(at15("Please Wait -- Housekeeping")));
  const AgeingHeader header = ageingHeader();
  EXPECT_EQ(header.lastRecord, 12);
  EXPECT_EQ(header.inUse, 10);
  EXPECT_EQ(header.slot, 1);
  for (int r = 2; r <= 11; ++r) EXPECT_EQ(nameRecord(r).ageingRecord, r + 1) << r;
}

// An ageing file that holds balances under a header below 3 is not set up
// again from the name file: it is reported and kept.
TEST_F(AgeingUpkeep, AFileWithBalancesButADamagedHeaderIsKept) {
  writeClients({{"SMITH", 0, 10.0}}, 'S');
  {
    AgeingFile ageing(*bench.posix, "B", "ACME");
    ageing.writeHeader(AgeingHeader{0, 0, 1});
  }
  const std::string before = file("ACME.AGE");
  EXPECT_EQ(run(kOpenAcme + "X").next, "");
  EXPECT_TRUE(bench.saw(at15("*** ERROR NO.  63  AT LINE NO.  620  ***")));
  EXPECT_EQ(file("ACME.AGE"), before);
  EXPECT_EQ(nameRecord(2).ageingRecord, 3);
}

// A file whose header reads below 3 but that holds no balance is set up.
TEST_F(AgeingUpkeep, AFileWithoutBalancesIsHousekept) {
  writeOrderedClients(2);
  bench.drives.write('B', "ACME.AGE", std::string(96 * 4, '\0'));
  expectExit(run(kOpenAcme + "X"));
  EXPECT_EQ(ageingHeader().lastRecord, 4);
  EXPECT_EQ(ageingHeader().inUse, 2);
}

// With the last record number more than 100 above the in-use count the file is
// rebuilt: name record r points at balance record r + 1, the balances moved
// with their names, the two header numbers 2 apart. A gap of 100 is left alone.
struct GapCase {
  int deleted;
  bool compacted;
};
class AgeingCompaction : public AddressScenario, public ::testing::WithParamInterface<GapCase> {};

TEST_P(AgeingCompaction, RebuildsTheFileWhenTooManyRecordsAreDead) {
  std::vector<Client> clients = {{"ALPHA", 0, 11.0}, {"BETA", 0, 22.0}};
  for (int i = 0; i < GetParam().deleted; ++i) clients.push_back({"||||||||.|||"});
  clients.push_back({"OMEGA", 0, 33.0});
  writeClients(clients, 'S');
  const int last = nameHeader().lastRecord;
  {
    // The live names' balances stand in records of their own far up.
    AgeingFile ageing(*bench.posix, "B", "ACME");
    NameFile names(*bench.posix, "B:ACME.KEY");
    for (int r : {2, 3, last}) {
      NameRecord name = names.read(r);
      BalanceRecord figures = ageing.readBalance(name.ageingRecord);
      name.ageingRecord = 200 + r;
      names.write(r, name);
      ageing.writeBalance(name.ageingRecord, figures);
    }
    ageing.writeHeader(AgeingHeader{last, last - 100 - (GetParam().compacted ? 1 : 0), 2});
  }
  expectExit(run(kOpenAcme + "X"));
  EXPECT_EQ(bench.saw("    --- YOUR AGEING FILE NEEDS TO BE COMPACTED ---"), GetParam().compacted);
  EXPECT_EQ(bench.saw(at15("--- NEW FILE WRITTEN ---")), GetParam().compacted);
  EXPECT_FALSE(exists("NEWAGEXX.AGE"));
  if (!GetParam().compacted) {
    EXPECT_EQ(nameRecord(2).ageingRecord, 202);
    return;
  }
  const AgeingHeader header = ageingHeader();
  EXPECT_EQ(header.lastRecord, last + 1);
  EXPECT_EQ(header.inUse, last - 1);
  EXPECT_EQ(header.slot, 2);
  const std::vector<std::pair<int, double>> moved = {{2, 11.0}, {3, 22.0}, {last, 33.0}};
  for (const auto& [r, start] : moved) {
    EXPECT_EQ(nameRecord(r).ageingRecord, r + 1) << r;
    EXPECT_EQ(balance(r + 1).slot(1).start, start) << r;
  }
}
INSTANTIATE_TEST_SUITE_P(Gaps, AgeingCompaction,
                         ::testing::Values(GapCase{98, false}, GapCase{101, true}));

// The renames of a compaction fail twice (the save and its retry at once), so
// its journal stays. Opening the practice again in the same run finishes it
// (nothing is compacted twice), and a name added next, with the name file
// rewritten in order on leaving, stands after the next program's open. With
// 1, the finish at the next opening fails too: its error line, the opening
// menu, and the opening after it finishes the compaction.
class AgeingJournal : public AgeingUpkeep, public ::testing::WithParamInterface<int> {};

TEST_P(AgeingJournal, ANameAddedAfterACompactionLeftToItsJournalStandsAfterTheNextOpen) {
  const bool finishFails = GetParam() == 1;
  std::vector<Client> clients = {{"ALPHA", 0, 11.0}};
  for (int i = 0; i < 101; ++i) clients.push_back({"||||||||.|||"});
  clients.push_back({"OMEGA", 0, 33.0});
  writeClients(clients, 'S');
  const int last = nameHeader().lastRecord;
  {
    AgeingFile ageing(*bench.posix, "B", "ACME");
    ageing.writeHeader(AgeingHeader{last + 1, last - 102, 1});
  }
  bench.files.failJointSaveRenames(GetParam());
  expectExit(run(kOpenAcme + (finishFails ? kOpenAcme : "") + kOpenAcme +
                 "A" "BROWN\r" "Brown\r" "X" "\r" "X"));
  EXPECT_EQ(bench.files.failures(), 2 + GetParam());
  EXPECT_TRUE(bench.saw(at15("*** ERROR NO.  57  AT LINE NO.  610  ***")));
  EXPECT_EQ(bench.saw(at15("*** ERROR NO.  57  AT LINE NO.  405  ***")), finishFails);
  EXPECT_EQ(count("    --- YOUR AGEING FILE NEEDS TO BE COMPACTED ---"), 1);
  ASSERT_TRUE(takeAsTheNextProgram(bench));
  EXPECT_FALSE(exists("ACME.AGE~SAVE"));
  EXPECT_EQ(nameHeader().orderFlag, 'S');
  EXPECT_EQ(names().front(), billingKey("ALPHA"));
  const NameRecord brown = named("BROWN");
  ASSERT_EQ(brown.billingName, billingKey("BROWN"));
  EXPECT_EQ(addressRecord(brown.addressRecord).lines[0], padded("Brown", 28));
  EXPECT_EQ(balance(named("ALPHA").ageingRecord).slot(1).start, 11.0);
  EXPECT_EQ(balance(named("OMEGA").ageingRecord).slot(1).start, 33.0);
  EXPECT_EQ(named("OMEGA").ageingRecord, last + 1);
  EXPECT_GT(ageingHeader().lastRecord, brown.ageingRecord - 1);
}
INSTANTIATE_TEST_SUITE_P(FailuresOfTheFinishAtTheNextOpening, AgeingJournal,
                         ::testing::Values(0, 1));

TEST_F(AgeingUpkeep, ASlotOutsideOneToFourBecomesOneAndIsWrittenBack) {
  writeOrderedClients(1);
  bench.drives.write('B', "ACME.AGE", [] {
    std::string header = padded(" 3", 8) + padded(" 1", 8) + padded(" 7", 8);
    return padded(header, 96 * 3);
  }());
  expectExit(run(kOpenAcme + "X"));
  EXPECT_EQ(file("ACME.AGE").substr(16, 8), padded(" 1", 8));
}

}  // namespace
}  // namespace zorp::test
