// ZORPADR changing the name shown: its lines (a shared address for every
// name using it), renaming, deleting the name alone, and erasing its address
// with every name that shares it.

#include "tests/address/address_scenario.h"
#include "datafiles/ledger_files.h"

namespace zorp::test {
namespace {

using namespace std::string_literals;

class NameChanges : public AddressScenario {
 protected:
  // SMITH (record 2) and SMITH.TAX, SMITH.ESTATE sharing its address, JONES of its own.
  void SetUp() override {
    AddressScenario::SetUp();
    writeClients({{"SMITH"}, {"SMITH.TAX", 2}, {"JONES"}, {"SMITH.ESTATE", 2}}, 'S');
    NameFile names(*bench.posix, "B:ACME.KEY");
    SummaryFile summary(*bench.posix, "B", "ACME");
    for (int r = 2; r <= 5; ++r) {
      NameRecord name = names.read(r);
      name.summaryRecords = {r + 10, 0, 0, 0};  // slot 1, the current one
      names.write(r, name);
      summary.markDeleted(r + 10);  // makes the record; its mark is cleared below
    }
    for (int r = 12; r <= 15; ++r) clearMark(r);
  }
  void clearMark(int record) {
    std::string bytes = file("ACME.SUM");
    bytes[static_cast<std::size_t>(record - 1) * 114 + 112] = 0;
    bytes[static_cast<std::size_t>(record - 1) * 114 + 113] = 0;
    bench.drives.write('B', "ACME.SUM", bytes);
  }
  bool markedDeleted(int record) const {
    const std::string bytes = file("ACME.SUM");
    return bytes.substr(static_cast<std::size_t>(record - 1) * 114 + 112, 2) == int16(32000);
  }
  // SMITH shown from the command line, then `keys`, RETURN and X.
  ProgramEnd atSmith(const std::string& keys) { return run(keys + "\r" "X", {"ACME", "SMITH"}); }
};

TEST_F(NameChanges, ASharedAddressChangesForEveryNameUsingIt) {
  expectExit(atSmith("2" "9 NEW STREET\r" "l" "smith.tax\r"));
  EXPECT_TRUE(bench.saw(at15("What's The New Entry For # 2 ?")));
  EXPECT_EQ(count("  Address       2) 9 NEW STREET"), 2);
  EXPECT_EQ(addressRecord(2).lines[1], padded("9 NEW STREET", 25));
  EXPECT_EQ(nameHeader().orderFlag, 'S');
}

TEST_F(NameChanges, TheReLineAndTheRateVersionAreWrittenToTheNameRecord) {
  expectExit(atSmith("7" "FOR THE ESTATE\r" "9" "4"));
  EXPECT_EQ(nameRecord(2).reLine, padded("FOR THE ESTATE", 32));
  EXPECT_EQ(nameRecord(2).rateVersion, '4');
  EXPECT_TRUE(bench.saw("  Rate Version  9) 4"));
  EXPECT_EQ(nameHeader().orderFlag, 'S');
}

struct LimitCase {
  char line;
  std::size_t refused;  // the shortest reply refused
};
class ChangeLimits : public NameChanges, public ::testing::WithParamInterface<LimitCase> {};

// A reply one longer than the line takes is refused and asked again.
TEST_P(ChangeLimits, TooLongRepliesAreAskedAgain) {
  const std::string keys = std::string(1, GetParam().line) +
                           std::string(GetParam().refused, 'Q') + "\r" +
                           std::string(GetParam().refused - 1, 'Q') + "\r";
  expectExit(atSmith(keys));
  EXPECT_EQ(count(at15(kTooLongMessage)), 1);
  EXPECT_EQ(count(at15("What's The New Entry For # "s + GetParam().line + " ?")), 2);
}
INSTANTIATE_TEST_SUITE_P(Lines, ChangeLimits,
                         ::testing::Values(LimitCase{'1', 29}, LimitCase{'2', 26},
                                           LimitCase{'6', 13}, LimitCase{'7', 33}));

TEST_F(NameChanges, RenamingRefusesAnExistingNameAndASlash) {
  expectExit(atSmith("6" "smith\r" "6" "JONES\r" "6" "/X\r" "6" "smythe\r"));
  EXPECT_EQ(count("  *** THIS NAME EXISTS ***"), 3);
  EXPECT_TRUE(bench.saw("  Billing Name  6) SMYTHE"));
  EXPECT_EQ(named("SMYTHE").addressRecord, 2);
  EXPECT_EQ(named("SMYTHE").reLine, padded("RE SMITH", 32));
  EXPECT_EQ(named("SMITH").billingName, "");
}

// D deletes the name alone: its address stays for the names sharing it; its
// summary record and balance record are released once.
TEST_F(NameChanges, DeleteTakesTheNameAlone) {
  const long inUse = ageingHeader().inUse;
  expectExit(run("d" "\r" "X", {"ACME", "SMITH.TAX"}));
  EXPECT_TRUE(bench.saw(at15("SMITH.TAX    DELETED")));
  EXPECT_EQ(ageingHeader().inUse, inUse - 1);
  EXPECT_TRUE(markedDeleted(13));
  EXPECT_FALSE(markedDeleted(12));
  EXPECT_FALSE(addressRecord(2).isFree());
  EXPECT_EQ(names(), (std::vector<std::string>{billingKey("JONES"), billingKey("SMITH"),
                                               billingKey("SMITH.ESTATE")}));
}

// Deleting the first entry sorts the index: the display starts again at the
// first name left.
TEST_F(NameChanges, DeletingTheFirstEntryStartsAgainAtTheFirstName) {
  expectExit(atSmith("d"));
  EXPECT_TRUE(bench.saw(at15("*** FILE DISPLAY COMPLETED ***")));
  EXPECT_TRUE(bench.saw("  Billing Name  6) JONES"));
}

TEST_F(NameChanges, EraseAnsweredNoChangesNothing) {
  const std::string before = file("ACME.KEY") + file("ACME.ADD") + file("ACME.AGE");
  expectExit(atSmith("e" "n" "e" "\r"));
  EXPECT_TRUE(bench.saw(" *** ARE YOU SURE YOU WANT TO ERASE SMITH        ? *** Y/N?"));
  EXPECT_EQ(file("ACME.KEY") + file("ACME.ADD") + file("ACME.AGE"), before);
}

// Y erases the address and the three names using it, each released once.
TEST_F(NameChanges, EraseAnsweredYesRemovesEveryNameSharingTheAddress) {
  const long inUse = ageingHeader().inUse;
  const int addressesInUse = addressHeader().inUse;
  expectExit(run("e" "y" "\r" "X", {"ACME", "SMITH.TAX"}));
  EXPECT_TRUE(bench.saw(at15("*** SMITH.TAX    ERASED ***")));
  EXPECT_EQ(names(), std::vector<std::string>{billingKey("JONES")});
  EXPECT_TRUE(addressRecord(2).isFree());
  EXPECT_EQ(addressHeader().inUse, addressesInUse - 1);
  EXPECT_EQ(ageingHeader().inUse, inUse - 3);
  for (int r : {12, 13, 15}) EXPECT_TRUE(markedDeleted(r)) << r;
  EXPECT_FALSE(markedDeleted(14));
  EXPECT_EQ(nameHeader().namesInUse, 2);
}

}  // namespace
}  // namespace zorp::test
