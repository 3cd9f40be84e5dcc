// The address file: the new header, allocation with reuse of freed records,
// freeing, and the reconcile of the headers after an older address file.

#include <gtest/gtest.h>

#include <string>

#include "datafiles/address_file.h"
#include "datafiles/name_file.h"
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

}  // namespace
}  // namespace zorp
