// The address file: the new header, new addresses with reuse of freed
// records, freeing, the reconcile of the headers after an older address file,
// and a new address after a failure or a stop at any operation.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "datafiles/address_file.h"
#include "datafiles/name_file.h"
#include "tests/support/fault_loop.h"
#include "tests/support/kill_points.h"
#include "tests/support/name_fixtures.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::kAddressPath;
using test::TestBench;

std::string field(const std::string& text, int width) {
  std::string out = text;
  out.resize(width, ' ');
  return out;
}

AddressRecord addressOf(const std::string& name) {
  AddressRecord record = AddressRecord::blank();
  record.lines[0] = field(name, 28);
  record.lines[1] = field("1 MAIN ST", 25);
  return record;
}

TEST(AddressFile, NewFileHeaderByteForByteAndFirstAllocationIsRecord2) {
  TestBench bench;
  AddressFile file(bench.files, kAddressPath);
  file.create();
  const std::string expected = field(" 1", 28) + field(" 0", 25) + field(" 0", 25) +
                               field(" 0", 25) + field(" 0", 25);
  EXPECT_EQ(bench.drives.read('B', "ACME.ADD"), expected);
  EXPECT_EQ(file.readHeader().lastRecord, 1);
  EXPECT_EQ(file.readHeader().inUse, 0);
  EXPECT_EQ(file.add(1, addressOf("CLIENT")), 2);
  EXPECT_EQ(file.read(2).lines, addressOf("CLIENT").lines);
  EXPECT_EQ(file.readHeader().lastRecord, 2);
  EXPECT_EQ(file.readHeader().inUse, 1);
}

TEST(AddressFile, FreedRecordIsReusedThenTheFileGrows) {
  TestBench bench;
  AddressFile file(bench.files, kAddressPath);
  file.create();
  for (int r = 2; r <= 6; ++r) ASSERT_EQ(file.add(1, addressOf("CLIENT " + std::to_string(r))), r);

  file.release(4);
  const AddressRecord freed = file.read(4);
  EXPECT_EQ(freed.lines[0], field(std::string(kDeletedMark), 28));
  EXPECT_EQ(freed.lines[1], field("1 MAIN ST", 25)) << "other lines stay";
  EXPECT_EQ(file.readHeader().inUse, 4);
  EXPECT_EQ(file.readHeader().lastRecord, 6);

  EXPECT_EQ(file.add(1, addressOf("NEW 4")), 4);
  EXPECT_EQ(file.read(4).lines, addressOf("NEW 4").lines);
  EXPECT_EQ(file.readHeader().inUse, 5);
  EXPECT_EQ(file.add(1, addressOf("NEW 7")), 7);
  EXPECT_EQ(file.readHeader().inUse, 6);
  EXPECT_EQ(file.readHeader().lastRecord, 7);
}

TEST(AddressFile, HeaderJumpsToTheNameFileAfterAnOlderAddressFile) {
  TestBench bench;
  AddressFile file(bench.files, kAddressPath);
  file.create();
  file.writeHeader(AddressHeader{4, 3});
  EXPECT_FALSE(file.reconcile(4));
  EXPECT_FALSE(file.reconcile(3));
  EXPECT_EQ(file.readHeader().lastRecord, 4);

  EXPECT_TRUE(file.reconcile(9));
  EXPECT_EQ(file.readHeader().lastRecord, 9);
  EXPECT_EQ(file.readHeader().inUse, 8);
  EXPECT_EQ(file.add(9, addressOf("NEW")), 10) << "no record a name may point to is handed out";
}

TEST(AddressFile, AllocationJumpsPastTheNameFileItself) {
  TestBench bench;
  AddressFile file(bench.files, kAddressPath);
  file.create();
  file.writeHeader(AddressHeader{3, 2});
  EXPECT_EQ(file.add(6, addressOf("NEW")), 7);
  EXPECT_EQ(file.readHeader().inUse, 6);
}

TEST(AddressFile, SearchForAFreeRecordFindsNoneAndAppends) {
  TestBench bench;
  AddressFile file(bench.files, kAddressPath);
  file.create();
  for (int r = 2; r <= 4; ++r) file.add(1, addressOf("CLIENT"));
  file.writeHeader(AddressHeader{4, 1});  // counts say free, records say not
  EXPECT_EQ(file.add(1, addressOf("NEW")), 5);
  EXPECT_EQ(file.readHeader().inUse, 2);
}

TEST(AddressFile, HeaderNumbersBeyondAnyRealReadAtTheLimit) {
  TestBench bench;
  bench.drives.write('B', "ACME.ADD", field("1E999", 28) + field(" -1E400", 25));
  AddressFile file(bench.files, kAddressPath);
  EXPECT_EQ(file.readHeader().lastRecord, 32767);
  EXPECT_EQ(file.readHeader().inUse, -32768);
}

TEST(AddressFile, RecordRoundTripsWithItsPadding) {
  TestBench bench;
  AddressFile file(bench.files, kAddressPath);
  AddressRecord record = addressOf("@ 555-1234");
  record.lines[4] = field("LAST LINE", 25);
  file.write(2, record);
  const AddressRecord back = file.read(2);
  EXPECT_EQ(back.lines, record.lines);
  EXPECT_FALSE(back.isFree());
  EXPECT_EQ(bench.drives.read('B', "ACME.ADD").size(), 256u);
}


// Addresses in records 2 to 4, record 3 freed when `freed`: a new address goes
// into record 3, else into a new record 5.
struct NewAddressCase {
  const char* what;
  bool freed;
  int record;  // where the new address goes
};

void PrintTo(const NewAddressCase& param, std::ostream* out) { *out << param.what; }

void writeThreeAddresses(FileSystem& fs, bool freed) {
  AddressFile file(fs, kAddressPath);
  file.create();
  for (int r = 2; r <= 4; ++r) file.add(1, addressOf("CLIENT " + std::to_string(r)));
  if (freed) file.release(3);
}

// The addresses in use (not free) that the file holds.
std::set<int> addressesInUse(AddressFile& file) {
  std::set<int> used;
  for (int r = 2; r <= file.readHeader().lastRecord; ++r) {
    if (!file.read(r).isFree()) used.insert(r);
  }
  return used;
}

// The header counts no record that was not written: each record up to its
// last record number holds an address or the free mark, and the in-use count
// is no more than the records in use. The next new address then goes where
// no address in use stands.
void expectHeaderCountsWrittenRecordsOnly(FileSystem& fs, const std::string& bytes,
                                          const std::string& when) {
  AddressFile file(fs, kAddressPath);
  const AddressHeader header = file.readHeader();
  for (int r = 2; r <= header.lastRecord; ++r) {
    const std::size_t at = static_cast<std::size_t>(r - 1) * kAddressRecordLength;
    const bool written = bytes.size() >= at + kAddressRecordLength &&
                         bytes.substr(at, kAddressRecordLength) != std::string(kAddressRecordLength, '\0');
    EXPECT_TRUE(written) << "record " << r << " is counted and was not written, " << when;
  }
  const std::set<int> used = addressesInUse(file);
  EXPECT_LE(header.inUse, static_cast<int>(used.size())) << when;
  const int next = file.add(1, addressOf("NEXT"));
  EXPECT_EQ(used.count(next), 0u) << "the next address goes over address " << next << ", " << when;
}

class NewAddressFaults : public ::testing::TestWithParam<NewAddressCase> {};

// Each operation of a new address failing in turn: each record wholly old or
// new, and the header never counts the record before it is written.
TEST_P(NewAddressFaults, AFailureAtAnyOperationLeavesTheHeaderCountingWrittenRecordsOnly) {
  const NewAddressCase param = GetParam();
  test::FaultScenario scenario;
  scenario.prepare = [&](TestBench& bench) { writeThreeAddresses(bench.files, param.freed); };
  scenario.run = test::runs([&](TestBench& bench) {
    AddressFile file(bench.files, kAddressPath);
    EXPECT_EQ(file.add(1, addressOf("NEW")), param.record);
  });
  scenario.reaction = test::Reaction::toCaller();
  scenario.records = {{"B/ACME.ADD", kAddressRecordLength}};
  scenario.check = [](TestBench& bench, const test::FaultRun& run) {
    expectHeaderCountsWrittenRecordsOnly(bench.files, bench.drives.read('B', "ACME.ADD"),
                                         "after " + (run.failed ? run.operation : "no failure"));
  };
  EXPECT_GT(test::failEachOperationInTurn(scenario), 3);
}

// The same for a stop dead at any operation.
TEST_P(NewAddressFaults, AStopAtAnyOperationLeavesTheHeaderCountingWrittenRecordsOnly) {
  const NewAddressCase param = GetParam();
  TestBench bench;
  int stops = 0;
  test::forEachKillPoint(
      [&] {
        std::filesystem::remove(bench.drives.file('B', "ACME.ADD"));
        writeThreeAddresses(bench.files, param.freed);
      },
      [&](FileSystem& fs) { AddressFile(fs, kAddressPath).add(1, addressOf("NEW")); },
      [&](int killAt) {
        ++stops;
        expectHeaderCountsWrittenRecordsOnly(bench.files, bench.drives.read('B', "ACME.ADD"),
                                             "after a stop at " + std::to_string(killAt));
      },
      *bench.posix);
  EXPECT_GT(stops, 3);
}

INSTANTIATE_TEST_SUITE_P(Records, NewAddressFaults,
                         ::testing::Values(NewAddressCase{"AtTheEnd", false, 5},
                                           NewAddressCase{"IntoAFreedRecord", true, 3}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zorp
