// Appending a name in the file alone, as data entry does when it adds a client
// (it keeps no name index): the same record and header as appendName. And the
// deleted mark is never taken as a new billing name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafiles/name_file.h"
#include "frame/errors.h"
#include "tests/support/name_fixtures.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::kNamePath;
using test::TestBench;

// Adds names to a name file without a NameIndex and checks the record and the header on the drive.
// appendNameRecord works from the header: the new record goes behind the last one, the count and
// last record go up, and the order flag turns from S to U. The other tests cover the full file, a
// file with no names yet, and a rename that must be refused without touching the file or the
// index.
TEST(NameFileAudit, AppendingWithoutAnIndexWritesTheRecordAndTheHeader) {
  TestBench bench;
  test::writeNameFile(bench.files, {"ADAMS", "BAKER"}, true);
  NameFile file(bench.files, kNamePath);
  file.setOrderFlag('S');
  const NameRecord added = test::nameRecord("SMITH.J", 9);

  EXPECT_EQ(appendNameRecord(file, added), 4);
  const std::string bytes = bench.drives.read('B', "ACME.KEY");
  ASSERT_EQ(bytes.size(), 4u * kNameRecordLength);
  Record raw(kNameRecordLength);
  added.encode(raw);
  EXPECT_EQ(bytes.substr(3 * kNameRecordLength), raw.bytes(0, kNameRecordLength));
  EXPECT_EQ(bytes.substr(0, 16), " 4" + std::string(10, ' ') + std::string("\x04\x00", 2) + "U ");
  EXPECT_EQ(bytes.substr(20, 2), "OK") << "the OK mark stays";

  EXPECT_EQ(appendNameRecord(file, test::nameRecord("JONES", 3)), 5);
  EXPECT_EQ(file.readHeader().namesInUse, 5);
  EXPECT_EQ(file.header().lastRecord, 5);
}

TEST(NameFileAudit, AppendingWithoutAnIndexRefusesThe501stRecord) {
  TestBench bench;
  std::vector<std::string> names;
  // These 500 names and the header make 501 records, so the next name would be record 502. The
  // comparison below shows that the limit is tested before the record or the header is written.
  for (int i = 0; i < kMaxNames; ++i) names.push_back("N" + std::to_string(i));
  test::writeNameFile(bench.files, names);
  NameFile file(bench.files, kNamePath);
  const std::string before = bench.drives.read('B', "ACME.KEY");
  try {
    appendNameRecord(file, test::nameRecord("ONE MORE", 0));
    FAIL() << "the 501st name was added";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), err::kSubscript);
  }
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), before) << "nothing written";
}

TEST(NameFileAudit, TheFirstNameOfANewFileIsRecordTwo) {
  TestBench bench;
  NameFile file(bench.files, kNamePath);
  file.create();
  // The header is record 1 and counts itself as in use, so the first name brings the count to 2.
  EXPECT_EQ(appendNameRecord(file, test::nameRecord("ADAMS", 2)), 2);
  EXPECT_EQ(file.readHeader().namesInUse, 2);
  EXPECT_EQ(file.header().orderFlag, 'U');
}

TEST(NameFileAudit, RenamingToTheDeletedMarkIsRefused) {
  TestBench bench;
  test::writeNameFile(bench.files, {"ADAMS", "BAKER"});
  NameFile file(bench.files, kNamePath);
  file.setOrderFlag('S');
  NameIndex index;
  index.load(file);
  const std::string before = bench.drives.read('B', "ACME.KEY");
  // Position 1 is ADAMS in record 2. The mark is refused even though no entry holds it, so the
  // test for an existing key alone would not be enough.
  EXPECT_FALSE(renameName(file, index, 1, kDeletedMark)) << "no deleted entry in the index";
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), before);
  EXPECT_EQ(index.entry(1).name, billingKey("ADAMS"));
}

}  // namespace
}  // namespace zorp
