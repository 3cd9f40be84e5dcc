// Name records deleted in an earlier run stay in the file (with their address
// record number, after an erase) until the file is rewritten; loaded into the
// index they hold the deleted mark beside their record number. They are not
// names any more: erasing the address they once used, now given to another
// name, must not count them out a second time.

#include <gtest/gtest.h>

#include <string>

#include "datafiles/name_file.h"
#include "tests/support/name_fixtures.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::kNamePath;
using test::TestBench;

TEST(NameFileReview, EraseLeavesNamesDeletedInAnEarlierRunAlone) {
  TestBench bench;
  const std::string deleted(kDeletedMark);
  test::writeNameFile(bench.files, {deleted, "NEWCO"});
  {
    NameFile file(bench.files, kNamePath);
    NameRecord old = file.read(2);  // erased before: address record 2 kept, ageing 0
    old.addressRecord = 2;
    old.ageingRecord = 0;
    file.write(2, old);
    NameRecord reused = file.read(3);  // the freed address record 2 given to NEWCO
    reused.addressRecord = 2;
    file.write(3, reused);
  }
  AddressFile addresses(bench.files, test::kAddressPath);
  addresses.create();
  addresses.write(2, AddressRecord::blank());
  addresses.writeHeader(AddressHeader{3, 1});

  NameFile file(bench.files, kNamePath);
  NameIndex index;
  index.load(file);
  ASSERT_EQ(file.header().namesInUse, 2);
  int released = 0;
  EXPECT_EQ(eraseAddress(file, index, addresses, 2, [&](const NameRecord&) { ++released; }), 1);
  EXPECT_EQ(released, 1) << "the ageing and summary records of the old name were released already";
  EXPECT_EQ(file.readHeader().namesInUse, 1) << "only NEWCO is counted out";
  EXPECT_EQ(file.read(3).billingName, deleted);

  deleteName(file, index, 1, [&](const NameRecord&) { ++released; });
  EXPECT_EQ(released, 1) << "an entry holding the deleted mark is no name to delete";
  EXPECT_EQ(file.readHeader().namesInUse, 1);
  EXPECT_FALSE(renameName(file, index, 1, "REVIVED")) << "nor to rename";
  EXPECT_EQ(file.read(2).billingName, deleted);
}

}  // namespace
}  // namespace zorp
