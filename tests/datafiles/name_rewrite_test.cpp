// The rewrite of the name file in sorted order: what the new file holds, the
// header, and that a failure at any step never loses the old file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafiles/name_rewrite.h"
#include "datafiles/name_sort.h"
#include "frame/errors.h"
#include "tests/support/name_fixtures.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using namespace std::string_literals;
using test::kNamePath;
using test::TestBench;

const std::string kDeleted(kDeletedMark);
const NameRewrite kHow{"B", kAddressModuleOldName};

// Sorts the index of the name file and rewrites the file; returns the new last record.
int sortAndRewrite(FileSystem& fs, const NameRewrite& how = kHow) {
  NameFile names(fs, kNamePath);
  NameIndex index;
  index.load(names);
  sortNameEntries(index.entries(), 60);
  return rewriteNameFile(fs, names, index.entries(), how);
}

// Fails the nth rename from now.
class RenameFaults : public test::FaultFileSystem {
 public:
  RenameFaults(FileSystem& base, int nth) : FaultFileSystem(base), countdown_(nth) {}
  void rename(const std::string& from, const std::string& to) override {
    if (--countdown_ == 0) throw Failure(err::kDeviceIo, 0, from);
    FaultFileSystem::rename(from, to);
  }

 private:
  int countdown_;
};

TEST(NameRewrite, TenLiveAndThreeDeletedGiveRecords1To11) {
  TestBench bench;
  test::writeNameFile(bench.files, {"JONES", kDeleted, "ADAMS", "HILL", "BAKER", kDeleted, "GRAY",
                                    "FOX", "EVANS", kDeleted, "DAVIS", "CLARK", "IRWIN"});
  EXPECT_EQ(sortAndRewrite(bench.files), 11);

  const std::string file = bench.drives.read('B', "ACME.KEY");
  ASSERT_EQ(file.size(), 11u * 57);
  EXPECT_EQ(file.substr(0, 16), " 11" + std::string(9, ' ') + "\x0b\x00S "s);
  EXPECT_EQ(test::namesInFile(bench.files),
            (std::vector<std::string>{billingKey("ADAMS"), billingKey("BAKER"), billingKey("CLARK"),
                                      billingKey("DAVIS"), billingKey("EVANS"), billingKey("FOX"),
                                      billingKey("GRAY"), billingKey("HILL"), billingKey("IRWIN"),
                                      billingKey("JONES")}));
  NameFile names(bench.files, kNamePath);
  const NameRecord adams = names.read(2);
  const NameRecord original = test::nameRecord("ADAMS", 4);
  EXPECT_EQ(adams.addressRecord, original.addressRecord) << "all nine fields are copied";
  EXPECT_EQ(adams.summaryRecords, original.summaryRecords);
  EXPECT_EQ(adams.reLine, original.reLine);
  EXPECT_EQ(adams.ageingRecord, original.ageingRecord);
  EXPECT_EQ(adams.rateVersion, original.rateVersion);
  EXPECT_FALSE(bench.drives.exists('B', "TMPFLE"));
  EXPECT_FALSE(bench.drives.exists('B', "ABABAB"));
}

TEST(NameRewrite, NamesSortingAfterTheDeletedMarkAreKept) {
  TestBench bench;
  test::writeNameFile(bench.files, {"~TILDE", kDeleted, "ADAMS", "}BRACE", kDeleted});
  EXPECT_EQ(sortAndRewrite(bench.files), 4);
  EXPECT_EQ(test::namesInFile(bench.files),
            (std::vector<std::string>{billingKey("ADAMS"), billingKey("}BRACE"), billingKey("~TILDE")}));
}

TEST(NameRewrite, OkMarkIsKeptAndNotGained) {
  for (bool ok : {true, false}) {
    TestBench bench;
    test::writeNameFile(bench.files, {"BAKER", "ADAMS"}, ok);
    sortAndRewrite(bench.files);
    EXPECT_EQ(bench.drives.read('B', "ACME.KEY").substr(20, 2), ok ? "OK" : std::string(2, '\0'));
  }
}

TEST(NameRewrite, FileWithoutLiveNamesBecomesAHeaderInOrder) {
  TestBench bench;
  test::writeNameFile(bench.files, {kDeleted, kDeleted});
  EXPECT_EQ(sortAndRewrite(bench.files), 1);
  NameFile names(bench.files, kNamePath);
  EXPECT_EQ(names.header().lastRecord, 1);
  EXPECT_EQ(names.header().namesInUse, 1);
  EXPECT_EQ(names.header().orderFlag, 'S');
}

TEST(NameRewrite, LeftoverTemporaryFileIsNotCarriedIntoTheNewFile) {
  TestBench bench;
  bench.drives.write('B', "TMPFLE", std::string(40 * 57, 'X'));
  test::writeNameFile(bench.files, {"BAKER", "ADAMS"});
  sortAndRewrite(bench.files);
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY").size(), 3u * 57);
}

TEST(NameRewrite, LeftoverIntermediateFileFailsTheFirstRenameAndKeepsTheOldFile) {
  TestBench bench;
  test::writeNameFile(bench.files, {"BAKER", "ADAMS"});
  const std::string old = bench.drives.read('B', "ACME.KEY");
  bench.drives.write('B', "ABCABCAB", "older");
  EXPECT_THROW(sortAndRewrite(bench.files, NameRewrite{"B", kSortProgramOldName}), Failure);
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), old);
  EXPECT_EQ(bench.drives.read('B', "ABCABCAB"), "older");
}

TEST(NameRewrite, FailingWriteAtAnyPointLeavesTheOldFileWhole) {
  for (int nth = 1;; ++nth) {
    TestBench bench;
    test::writeNameFile(bench.files, {"JONES", kDeleted, "ADAMS", "HILL", "BAKER"});
    const std::string old = bench.drives.read('B', "ACME.KEY");
    bench.files.failWrite(nth);
    try {
      sortAndRewrite(bench.files);
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), 61);
      EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), old) << "write " << nth;
      EXPECT_FALSE(bench.drives.exists('B', "TMPFLE")) << "write " << nth;
      continue;
    }
    EXPECT_EQ(nth, 2) << "the header and the records go out in one write";
    EXPECT_EQ(test::namesInFile(bench.files).size(), 4u);
    break;
  }
}

// The disk filling part-way through that one write.
TEST(NameRewrite, ADiskFullPartWayLeavesTheOldFileWhole) {
  for (long bytes : {0L, 1L, 56L, 57L, 3L * 57 + 20, 5L * 57 - 1}) {
    TestBench bench;
    test::writeNameFile(bench.files, {"JONES", kDeleted, "ADAMS", "HILL", "BAKER"});
    const std::string old = bench.drives.read('B', "ACME.KEY");
    bench.files.diskFullAfter(bytes);
    EXPECT_EQ(test::failureCode([&] { sortAndRewrite(bench.files); }), 61) << bytes << " bytes";
    EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), old) << bytes << " bytes";
    EXPECT_FALSE(bench.drives.exists('B', "TMPFLE")) << bytes << " bytes";
  }
}

TEST(NameRewrite, FailingRenameNeverLosesTheOldFile) {
  for (int nth : {1, 2}) {
    TestBench bench;
    test::writeNameFile(bench.files, {"BAKER", "ADAMS"});
    const std::string old = bench.drives.read('B', "ACME.KEY");
    RenameFaults faults(*bench.posix, nth);
    EXPECT_THROW(sortAndRewrite(faults), Failure) << "rename " << nth;
    EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), old) << "rename " << nth;
    EXPECT_FALSE(bench.drives.exists('B', "ABABAB")) << "rename " << nth;
  }
}

}  // namespace
}  // namespace zorp
