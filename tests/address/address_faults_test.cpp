// ZORPADR with each file operation failing in turn: every failure is reported,
// every record of the practice's files is wholly old or wholly new, and no
// name points at an address or balance record that was not written.

#include "tests/address/address_scenario.h"
#include "tests/support/fault_loop.h"
#include "datafiles/ledger_files.h"

namespace zorp::test {
namespace {

constexpr const char* kErrorLine = "*** ERROR NO.  57  AT LINE NO.";

// Each live name points at an address record in use and a balance record
// within the ageing file; the name header counts no record that was not
// written, and, once a run is through, exactly the live names.
void expectLinksSound(TestBench& bench, const FaultRun& run) {
  if (!bench.drives.exists('B', "ACME.KEY")) {
    ADD_FAILURE() << "the name file is lost";
    return;
  }
  NameFile names(*bench.posix, "B:ACME.KEY");
  AddressFile addresses(*bench.posix, "B:ACME.ADD");
  AgeingFile ageing(*bench.posix, "B", "ACME");
  const int lastAddress = addresses.readHeader().lastRecord;
  const long lastBalance = ageing.readHeader().lastRecord;
  int live = 0;
  for (int r = 2; r <= names.header().lastRecord; ++r) {
    const NameRecord name = names.read(r);
    if (name.isDeleted()) continue;
    ++live;
    EXPECT_GE(name.addressRecord, 2) << run.operation << " record " << r;
    EXPECT_LE(name.addressRecord, lastAddress) << run.operation << " record " << r;
    EXPECT_FALSE(addresses.read(name.addressRecord).isFree()) << run.operation << " record " << r;
    EXPECT_GE(name.ageingRecord, kFirstBalanceRecord) << run.operation << " record " << r;
    EXPECT_LE(name.ageingRecord, lastBalance) << run.operation << " record " << r;
  }
  const auto written = static_cast<int>(bench.drives.read('B', "ACME.KEY").size() / kNameRecordLength);
  EXPECT_LE(names.header().lastRecord, written) << run.operation;
  if (!run.failed) {
    EXPECT_EQ(names.header().namesInUse, live + 1);
  }
}

// Failures before the files are open have reactions of their own.
std::optional<Reaction> startReaction(const FaultRun& run) {
  if (run.on("DISKDRVE")) {
    return Reaction{"I CAN'T FIND YOUR DESIGNATION OF YOUR DATA DRIVE", ProgramEnd{"ZORP", 0}};
  }
  // The address file's test: a file that cannot be opened is not found.
  if (run.on("B:ACME.ADD") && run.kind == FileOp::kOpen) return Reaction{"", std::nullopt};
  return std::nullopt;
}

FaultScenario scenarioOf(std::vector<Client> clients, const std::string& keys,
                         char orderFlag = 'U') {
  FaultScenario scenario;
  scenario.prepare = [clients, keys, orderFlag](TestBench& bench) {
    bench.drives.setDataDrive('B');
    writeClients(bench, clients, orderFlag);
    bench.keys.type(keys);
  };
  scenario.run = runs<AddressProgram>();
  scenario.reaction = {kErrorLine, std::nullopt};
  scenario.reactionTo = startReaction;
  scenario.records = {{"B/ACME.KEY", kNameRecordLength},
                      {"B/ACME.ADD", kAddressRecordLength},
                      {"B/ACME.AGE", kAgeingRecordLength},
                      {"B/ACME.SUM", kSummaryRecordLength}};
  scenario.check = expectLinksSound;
  return scenario;
}

// A new name with an address of its own, or sharing an existing name's
// address; the run ends at the main menu when the keys are used up.
TEST(AddressFaults, AddingAName) {
  for (const char* adding : {"BROWN\r" "Brown Ltd\r" "X", "SMITH.TAX\r" "C" "\r" "X"}) {
    SCOPED_TRACE(adding);
    FaultScenario scenario =
        scenarioOf({{"SMITH"}, {"JONES"}}, kOpenAcme + "A" + adding + "\r");
    scenario.end = ProgramEnd{"<script used up>", -1};
    EXPECT_GT(failEachOperationInTurn(scenario), 20);
  }
}

// X rewriting the name file in order: the old file or the new one.
TEST(AddressFaults, TheRewriteAtX) {
  FaultScenario scenario =
      scenarioOf({{"SMITH"}, {"||||||||.|||"}, {"JONES"}, {"BROWN", 2}}, kOpenAcme + "X");
  scenario.end = ProgramEnd{"", 0};
  failEachOperationInTurn(scenario);
}

// Compaction at start-up: the old ageing file or the new one, each name
// pointing into the file there is.
TEST(AddressFaults, Compaction) {
  std::vector<Client> clients = {{"ALPHA", 0, 11.0}};
  for (int i = 0; i < 101; ++i) clients.push_back({"||||||||.|||"});
  clients.push_back({"OMEGA", 0, 33.0});
  // In order: leaving rewrites nothing, so the files are the compacted ones.
  FaultScenario scenario = scenarioOf(clients, kOpenAcme + "X", 'S');
  const auto prepare = scenario.prepare;
  scenario.prepare = [prepare](TestBench& bench) {
    prepare(bench);
    // The live names' balances stand far up, so that each moves.
    AgeingFile ageing(*bench.posix, "B", "ACME");
    NameFile names(*bench.posix, "B:ACME.KEY");
    const int last = names.header().lastRecord;
    for (int r : {2, last}) {
      NameRecord name = names.read(r);
      const BalanceRecord figures = ageing.readBalance(name.ageingRecord);
      name.ageingRecord = 200 + r;
      names.write(r, name);
      ageing.writeBalance(name.ageingRecord, figures);
    }
    ageing.writeHeader(AgeingHeader{200 + last, 2, 1});
  };
  scenario.end = ProgramEnd{"", 0};
  failEachOperationInTurn(scenario);
}

// On the screen of a name shown from the command line: a shared address
// changed, a name deleted, an address erased with the three names using it.
TEST(AddressFaults, ChangingDeletingAndErasing) {
  for (const char* keys : {"2" "9 NEW STREET\r" "\r", "7" "NEW RE\r" "\r", "d" "\r", "e" "y" "\r"}) {
    SCOPED_TRACE(keys);
    FaultScenario scenario =
        scenarioOf({{"SMITH"}, {"SMITH.TAX", 2}, {"JONES"}, {"SMITH.ESTATE", 2}}, keys);
    const auto prepare = scenario.prepare;
    scenario.prepare = [prepare](TestBench& bench) {
      prepare(bench);
      bench.platform.args = {"ACME", "SMITH.TAX"};
      NameFile names(*bench.posix, "B:ACME.KEY");
      for (int r = 2; r <= 5; ++r) {
        NameRecord name = names.read(r);
        name.summaryRecords = {r + 10, 0, 0, 0};
        names.write(r, name);
      }
      SummaryFile(*bench.posix, "B", "ACME").markDeleted(20);
    };
    scenario.end = ProgramEnd{"<script used up>", -1};
    failEachOperationInTurn(scenario);
  }
}

}  // namespace
}  // namespace zorp::test
