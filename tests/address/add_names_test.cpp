// ZORPADR adding names: the name prompt's refusals, the shared address offer,
// the entry screen's lines and keys, and what saving with X writes.

#include "tests/address/address_scenario.h"

namespace zorp::test {
namespace {

using namespace std::string_literals;

// Main menu A, then `keys`, then RETURN at the name prompt and X at the main menu.
std::string adding(const std::string& keys) { return kOpenAcme + "A" + keys + "\r" "X"; }

class AddNames : public AddressScenario {};

struct OfferCase {
  const char* key;
  int address;      // the new name's address record
  int lastAddress;  // the address header afterwards
};
class SharedAddressOffer : public AddressScenario, public ::testing::WithParamInterface<OfferCase> {};

// A key that is neither C nor D asks again, without the address lines.
TEST_P(SharedAddressOffer, CopySharesTheRecordAndDifferentAllocatesOne) {
  writeClients({{"SMITH"}, {"JONES"}});
  expectExit(run(adding("smith.tax\r" "z"s + GetParam().key + "\r" "X")));
  EXPECT_EQ(count("  Name:         1) SMITH LTD"), 1);
  EXPECT_TRUE(bench.saw("     Billing Name SMITH.TAX    Not Found But SMITH       Found"));
  EXPECT_EQ(count("     C To Copy Address, D For Different Address, RETURN To Skip?"), 2);
  EXPECT_EQ(named("SMITH.TAX").addressRecord, GetParam().address);
  EXPECT_EQ(addressHeader().lastRecord, GetParam().lastAddress);
}
INSTANTIATE_TEST_SUITE_P(Keys, SharedAddressOffer,
                         ::testing::Values(OfferCase{"c", 2, 3}, OfferCase{"D", 4, 4}));

TEST_F(AddNames, ReturnAtTheOfferDropsTheName) {
  writeClients({{"SMITH"}});
  expectExit(run(adding("SMITH.TAX\r" "\r")));
  EXPECT_EQ(names(), std::vector<std::string>{billingKey("SMITH")});
  EXPECT_EQ(addressHeader().lastRecord, 2);
}

TEST_F(AddNames, ANameWhoseBaseIsNoBillingNameGetsANewAddressAtOnce) {
  writeClients({{"SMITH"}});
  expectExit(run(adding("BROWN.TAX\r" "Brown\r" "X")));
  EXPECT_EQ(count("     C To Copy Address, D For Different Address, RETURN To Skip?"), 0);
  EXPECT_EQ(named("BROWN.TAX").addressRecord, 3);
}

// Line 1 is asked at once; RETURN then asks lines 2 to 8 and 1 again (each
// line kept with RETURN, line 8 answered with one key). Each question stands
// at column 1, also below the six blanks of the key wait.
TEST_F(AddNames, ReturnStepsThroughTheLinesAndAfterEightComesOne) {
  writeClients({});
  expectExit(run(adding("NEW\r" "\r" + std::string(12, '\r') + "\r" "7" "\r" "\r" "X")));
  std::vector<std::string> asked;
  for (const std::string& line : bench.transcript()) {
    const std::size_t at = line.find("   What's The Entry For No.");
    if (at == std::string::npos) continue;
    EXPECT_EQ(at, 0u) << line;
    asked.push_back(line.substr(at + 27, 2));
  }
  EXPECT_EQ(asked, (std::vector<std::string>{" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8",
                                             " 1"}));
}

TEST_F(AddNames, TheRateVersionIsTheDigitOfTheKeyOrZero) {
  for (const auto& [key, version] : {std::pair{"5", '5'}, std::pair{"A", '0'}, std::pair{"0", '0'}}) {
    SCOPED_TRACE(key);
    TestBench fresh;
    fresh.drives.setDataDrive('B');
    fresh.keys.type(kOpenAcme + "O" "O" "NEW\r" "\r" "8"s + key + "X" "\r" "X");
    EXPECT_EQ(fresh.run<AddressProgram>().next, "");
    EXPECT_EQ(NameFile(*fresh.posix, "B:ACME.KEY").read(2).rateVersion, version);
  }
}

TEST_F(AddNames, APreviousBalanceBecomesTheStartBalanceOfTheCurrentSlot) {
  writeClients({{"SMITH"}});
  {
    AgeingFile ageing(*bench.posix, "B", "ACME");
    AgeingHeader header = ageing.readHeader();
    header.slot = 3;
    ageing.writeHeader(header);
  }
  expectExit(run(adding("NEW\r" "\r" "7" "125.50\r" "6" "FOR THE YEAR\r" "X")));
  EXPECT_TRUE(bench.saw("              Previous Bal:      7)    $125.50"));
  EXPECT_TRUE(bench.saw(at15("'RE' Line:         6) FOR THE YEAR")));
  const NameRecord client = named("NEW");
  EXPECT_EQ(client.reLine, padded("FOR THE YEAR", 32));
  EXPECT_EQ(client.summaryRecords, (std::array<int, 4>{0, 0, 0, 0}));
  const BalanceRecord figures = balance(client.ageingRecord);
  EXPECT_EQ(figures.slot(3).start, 125.5);
  EXPECT_EQ(figures.slot(3).charges, 0);
  EXPECT_EQ(figures.slot(1).start, 0);
  EXPECT_EQ(ageingHeader().lastRecord, client.ageingRecord);
}

// Over-long replies are refused and the same line is asked again.
TEST_F(AddNames, TooLongRepliesAreAskedAgain) {
  writeClients({});
  const std::string keys = "ABCDEFGHIJKLM\r" "NEW\r" + std::string(29, 'x') + "\r" "Name\r" "2" +
                           std::string(26, 'y') + "\r" "Street\r" "6" + std::string(33, 'z') +
                           "\r" + std::string(32, 'r') + "\r" "X";
  expectExit(run(adding(keys)));
  EXPECT_EQ(count(at15(kTooLongMessage)), 4);
  const NameRecord client = named("NEW");
  EXPECT_EQ(addressRecord(client.addressRecord).lines[0], padded("Name", 28));
  EXPECT_EQ(addressRecord(client.addressRecord).lines[1], padded("Street", 25));
  EXPECT_EQ(client.reLine, std::string(32, 'r'));
}

// Names that exist, the deleted mark and a reply beginning with "/" are refused.
TEST_F(AddNames, RefusedNames) {
  writeClients({{"SMITH"}, {"||||||||.|||"}});
  expectExit(run(adding("smith\r" "||||||||.|||\r" "/S\r")));
  EXPECT_EQ(count(at15("*** THIS BILLING NAME ALREADY EXISTS ***")), 2);
  EXPECT_EQ(count(at15(kNoSlashesMessage)), 1);
  EXPECT_EQ(names(), std::vector<std::string>{billingKey("SMITH")});
}

// A blank inside a typed name becomes code 0; only that name finds it again.
TEST_F(AddNames, ABlankInsideANameIsStoredAsCodeZero) {
  writeClients({});
  expectExit(run(adding("a b\r" "\r" "X" "A B\r")));
  EXPECT_EQ(names(), std::vector<std::string>{"A\0B"s + std::string(9, ' ')});
  EXPECT_EQ(count(at15("*** THIS BILLING NAME ALREADY EXISTS ***")), 1);
}

TEST_F(AddNames, AFullNameFileRefusesANewNameBeforeAnythingIsWritten) {
  std::vector<Client> clients;
  for (int i = 0; i < kMaxNames; ++i) clients.push_back({"N" + std::to_string(i)});
  writeClients(clients);
  const std::string before = file("ACME.KEY") + file("ACME.ADD") + file("ACME.AGE");
  EXPECT_EQ(run(kOpenAcme + "A").next, "<script used up>");
  EXPECT_TRUE(bench.saw(at15("*** NAME FILE FULL -- DELETE SOME, EXIT, COME BACK ***")));
  EXPECT_EQ(file("ACME.KEY") + file("ACME.ADD") + file("ACME.AGE"), before);
}

// Until X saves it, a pending name has changed no file.
TEST_F(AddNames, ANameNotYetSavedChangesNoFile) {
  writeClients({{"SMITH"}});
  const std::string before = file("ACME.KEY") + file("ACME.ADD") + file("ACME.AGE");
  EXPECT_EQ(run(kOpenAcme + "A" "NEW\r" "New Address\r" "2").next, "<script used up>");
  EXPECT_EQ(file("ACME.KEY") + file("ACME.ADD") + file("ACME.AGE"), before);
}

}  // namespace
}  // namespace zorp::test
