// Adding a client: the address, balance and name records in their order,
// a shared address, the full name file, and a failure at every write.

#include "datafiles/new_client.h"

#include <gtest/gtest.h>

#include "tests/support/fault_loop.h"
#include "tests/support/name_fixtures.h"
#include "tests/support/practice.h"

namespace zorp {
namespace {

using test::kAddressPath;
using test::kNamePath;
using test::TestBench;

// JONES (record 2) at address 3 with balance record 4, SMITH (record 3) at
// address 2 with balance record 3; ageing header 4 and 2.
void writeTwoClients(TestBench& bench) {
  test::writeNames(bench.files, kNamePath,
                   {test::nameRecord("JONES", 3), test::nameRecord("SMITH", 2)});
  AddressFile addresses(bench.files, kAddressPath);
  addresses.create();
  // The address header gives last record 3 and the ageing header last record 4, so the next client
  // added must get address record 4 and balance record 5, the numbers the tests below expect.
  addresses.writeHeader(AddressHeader{3, 2});
  AgeingFile ageing(bench.files, "B", "ACME");
  ageing.writeHeader(AgeingHeader{4, 2, 1});
}

// Leaves the address and balance links unset: addClient fills them in, except where a test shares
// an address by setting addressRecord itself. Rate version '2' is there so a test can see it reach
// the file.
NameRecord newClient(const std::string& name) {
  NameRecord client;
  client.billingName = billingKey(name);
  client.rateVersion = '2';
  return client;
}

AddressRecord addressOf(const std::string& line) {
  AddressRecord address = AddressRecord::blank();
  address.lines[0] = line;
  // Pads to the 28 characters of a stored first line, so that a line read back compares equal. A
  // longer line would be cut to 28 here.
  address.lines[0].resize(28, ' ');
  return address;
}

// Keeps the three files of practice ACME together, so that a test hands the same objects to
// addClient and then reads the results back through them.
struct Files {
  explicit Files(TestBench& bench)
      : names(bench.files, kNamePath), addresses(bench.files, kAddressPath),
        ageing(bench.files, "B", "ACME") {}
  NameFile names;
  AddressFile addresses;
  AgeingFile ageing;
  ClientFiles all() { return ClientFiles{names, addresses, ageing}; }
};

TEST(NewClient, OwnAddressBalanceAndNameInOrder) {
  TestBench bench;
  writeTwoClients(bench);
  Files files(bench);
  int written = 0;
  // The callback receives the number of the new balance record, 5 here, and writes the opening
  // balance into it itself. It needs files.ageing, so the Files object has to live through the
  // call.
  int r = addClient(files.all(), newClient("BROWN"), addressOf("BROWN & CO"), [&](int record) {
    written = record;
    files.ageing.writeSlot(record, 1, 1, SlotFigures{120, 0, 0});
  });
  // The result is the new name's record number. JONES and SMITH hold records 2 and 3, so BROWN
  // comes next at 4.
  EXPECT_EQ(r, 4);
  NameRecord added = files.names.read(4);
  EXPECT_EQ(added.billingName, billingKey("BROWN"));
  EXPECT_EQ(added.addressRecord, 4);
  EXPECT_EQ(added.ageingRecord, 5);
  EXPECT_EQ(written, 5);
  EXPECT_EQ(added.rateVersion, '2');
  EXPECT_EQ(files.addresses.read(4).lines[0], addressOf("BROWN & CO").lines[0]);
  EXPECT_EQ(files.ageing.readBalance(5).slot(1).start, 120);
  EXPECT_EQ(files.ageing.readHeader().lastRecord, 5);
  EXPECT_EQ(files.ageing.readHeader().inUse, 3);
  NameHeader header = files.names.readHeader();
  EXPECT_EQ(header.lastRecord, 4);
  // Three names give 4 here, because the figure runs one above the number of clients, level with
  // the last record number.
  EXPECT_EQ(header.namesInUse, 4);
  // BROWN sorts before JONES but is stored behind SMITH, so the file can no longer be flagged as
  // sorted.
  EXPECT_EQ(header.orderFlag, 'U');
  EXPECT_EQ(files.names.read(2).ageingRecord, 4) << "JONES untouched";
}

TEST(NewClient, SharedAddressGetsABalanceRecordOfItsOwn) {
  TestBench bench;
  writeTwoClients(bench);
  Files files(bench);
  NameRecord client = newClient("SMITH.J");
  // With no address passed, the record number already set in the client is kept. The balance
  // record still comes from the ageing header, 4 + 1 = 5, and not from SMITH, whose record is 3.
  client.addressRecord = 2;
  int r = addClient(files.all(), client, std::nullopt);
  EXPECT_EQ(files.names.read(r).addressRecord, 2);
  EXPECT_EQ(files.names.read(r).ageingRecord, 5);
  EXPECT_EQ(files.addresses.readHeader().lastRecord, 3) << "no address allocated";
  EXPECT_EQ(files.names.read(3).ageingRecord, 3) << "SMITH keeps its own record";
}

TEST(NewClient, AFullNameFileIsRefusedBeforeAnythingIsWritten) {
  TestBench bench;
  std::vector<NameRecord> many;
  // Starting from 1000 gives numbers of equal length, so the names ascend as text too: C1000,
  // C1001. Without it C10 would sort before C2.
  for (int i = 0; i < kMaxNames; ++i) many.push_back(test::nameRecord("C" + std::to_string(1000 + i), 2));
  test::writeNames(bench.files, kNamePath, many);
  AddressFile(bench.files, kAddressPath).create();
  AgeingFile(bench.files, "B", "ACME").writeHeader(AgeingHeader{502, 500, 1});
  // Whole file contents are kept, since an address or balance record allocated before the refusal
  // would show up only there and not in the name file.
  std::string before[] = {bench.drives.read('B', "ACME.KEY"), bench.drives.read('B', "ACME.ADD"),
                          bench.drives.read('B', "ACME.AGE")};
  Files files(bench);
  EXPECT_TRUE(nameFileFull(files.names));
  EXPECT_THROW(addClient(files.all(), newClient("BROWN"), addressOf("BROWN")), Failure);
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), before[0]);
  EXPECT_EQ(bench.drives.read('B', "ACME.ADD"), before[1]);
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE"), before[2]);
}

// Each file operation failing in turn: every record wholly old or new, no name
// pointing at an address or balance record that was not written, and the
// other clients' records as they were.
TEST(NewClient, AFailureAtAnyOperationLeavesNoNameOnAnUnwrittenRecord) {
  test::FaultScenario scenario;
  // Sets up the same two clients for the scenario, so the expected record numbers are those of the
  // first test.
  scenario.prepare = [](TestBench& bench) { writeTwoClients(bench); };
  scenario.run = test::runs([](TestBench& bench) {
    Files files(bench);
    addClient(files.all(), newClient("BROWN"), addressOf("BROWN & CO"),
              [&](int record) { files.ageing.writeSlot(record, 1, 1, SlotFigures{7, 0, 0}); });
  });
  scenario.reaction = test::Reaction::toCaller();
  scenario.records = {{"B/ACME.KEY", kNameRecordLength},
                      {"B/ACME.ADD", kAddressRecordLength},
                      {"B/ACME.AGE", kAgeingRecordLength}};
  scenario.check = [](TestBench& bench, const test::FaultRun& run) {
    NameFile after(bench.files, kNamePath);
    EXPECT_EQ(after.read(2).billingName, billingKey("JONES"));
    EXPECT_EQ(after.read(3).ageingRecord, 3);
    // A last record other than 4 means that BROWN was not counted in. That is allowed only when
    // the run reported a failure; a run that claims success must have added the name.
    if (after.readHeader().lastRecord != 4) {
      EXPECT_TRUE(run.failed);
      return;
    }
    // Once the header counts record 4, its links must lead to finished records, even if a later
    // operation failed. Hence the address and the balance have to be written before the name.
    NameRecord added = after.read(4);
    EXPECT_EQ(AddressFile(bench.files, kAddressPath).read(added.addressRecord).lines[0],
              addressOf("BROWN & CO").lines[0]);
    EXPECT_EQ(AgeingFile(bench.files, "B", "ACME").readBalance(added.ageingRecord).slot(1).start, 7);
  };
  test::failEachOperationInTurn(scenario);
}

}  // namespace
}  // namespace zorp
