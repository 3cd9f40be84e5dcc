// The rewrite of the name file in sorted order: what the new file holds, the
// header, a short file, and that a failure or a stop at any step never loses
// the old file nor leaves the name without a file.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/name_rewrite.h"
#include "datafiles/name_sort.h"
#include "frame/errors.h"
#include "tests/support/fault_loop.h"
#include "tests/support/kill_points.h"
#include "tests/support/name_fixtures.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using namespace std::string_literals;
using test::kNamePath;
using test::TestBench;

const std::string kDeleted(kDeletedMark);

// Sorts the index of the name file and rewrites the file.
NameRewriteResult rewriteSorted(FileSystem& fs) {
  // The sorted entries carry record numbers of this very file, so the index has to be loaded from
  // the same NameFile that rewriteNameFile is given.
  NameFile names(fs, kNamePath);
  NameIndex index;
  index.load(names);
  sortNameEntries(index.entries(), 60);
  return rewriteNameFile(fs, names, index.entries());
}

// The new last record number.
int sortAndRewrite(FileSystem& fs) { return rewriteSorted(fs).lastRecord; }

// The names on drive B beside the name file that a rewrite leaves behind.
std::vector<std::string> leftovers(const TestBench& bench) {
  // Whatever lies in B apart from ACME.KEY counts, so a test that puts other files there cannot
  // expect an empty list.
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(bench.drives.root() / "B")) {
    const std::string name = entry.path().filename().string();
    if (name != "ACME.KEY") found.push_back(name);
  }
  return found;
}

TEST(NameRewrite, TenLiveAndThreeDeletedGiveRecords1To11) {
  TestBench bench;
  // Ten live names and the header record make 11; the three deleted ones are dropped. ADAMS is
  // third in the list and so starts out as record 4, since names begin at record 2.
  test::writeNameFile(bench.files, {"JONES", kDeleted, "ADAMS", "HILL", "BAKER", kDeleted, "GRAY",
                                    "FOX", "EVANS", kDeleted, "DAVIS", "CLARK", "IRWIN"});
  EXPECT_EQ(sortAndRewrite(bench.files), 11);

  const std::string file = bench.drives.read('B', "ACME.KEY");
  ASSERT_EQ(file.size(), 11u * 57);
  // The 16 bytes hold 11 twice: as text right-aligned in three places and, after nine spaces, as
  // two bytes with the low byte first. The S is the order flag. The s suffix keeps the zero byte,
  // at which a plain literal would end.
  EXPECT_EQ(file.substr(0, 16), " 11" + std::string(9, ' ') + "\x0b\x00S "s);
  EXPECT_EQ(test::namesInFile(bench.files),
            (std::vector<std::string>{billingKey("ADAMS"), billingKey("BAKER"), billingKey("CLARK"),
                                      billingKey("DAVIS"), billingKey("EVANS"), billingKey("FOX"),
                                      billingKey("GRAY"), billingKey("HILL"), billingKey("IRWIN"),
                                      billingKey("JONES")}));
  NameFile names(bench.files, kNamePath);
  // Sorting puts ADAMS first, in record 2, while the expected fields are built with its old number
  // 4. Fields taken from another old record would show up here.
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
  // In sorted order the two deleted entries fall between ADAMS and }BRACE, so a rewrite that
  // stopped at the first deleted entry would lose two live names. Three live names and the header
  // give 4.
  test::writeNameFile(bench.files, {"~TILDE", kDeleted, "ADAMS", "}BRACE", kDeleted});
  EXPECT_EQ(sortAndRewrite(bench.files), 4);
  EXPECT_EQ(test::namesInFile(bench.files),
            (std::vector<std::string>{billingKey("ADAMS"), billingKey("}BRACE"), billingKey("~TILDE")}));
}

TEST(NameRewrite, OkMarkIsKeptAndNotGained) {
  // Both cases are needed: a rewrite that set the mark every time would pass the first, one that
  // never kept it the second.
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
  // Both counts include the header record itself, so a file with no names counts 1 and not 0.
  EXPECT_EQ(names.header().namesInUse, 1);
  EXPECT_EQ(names.header().orderFlag, 'S');
}

TEST(NameRewrite, LeftoverTemporaryFileIsNotCarriedIntoTheNewFile) {
  TestBench bench;
  // Forty records are far more than the three the new file needs, so writing over the leftover
  // without cutting it short would leave 2280 bytes in place of 171.
  bench.drives.write('B', "TMPFLE", std::string(40 * 57, 'X'));
  test::writeNameFile(bench.files, {"BAKER", "ADAMS"});
  sortAndRewrite(bench.files);
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY").size(), 3u * 57);
}

TEST(NameRewrite, LeftoversOfTheOldTwoRenameRewriteBlockNothing) {
  TestBench bench;
  test::writeNameFile(bench.files, {"BAKER", "ADAMS"});
  for (const char* leftover : {kNameTempFile, kSortProgramOldName, kAddressModuleOldName}) {
    bench.drives.write('B', leftover, "older");
  }
  EXPECT_EQ(sortAndRewrite(bench.files), 3);
  EXPECT_EQ(test::namesInFile(bench.files),
            (std::vector<std::string>{billingKey("ADAMS"), billingKey("BAKER")}));
  // Unchanged contents show that the rewrite neither wrote to these names nor deleted them.
  for (const char* leftover : {kNameTempFile, kSortProgramOldName, kAddressModuleOldName}) {
    EXPECT_EQ(bench.drives.read('B', leftover), "older") << leftover;
  }
}

// Each file operation of a rewrite failing in turn: the old name file whole,
// nothing left beside it (the loop's old-or-new rule).
TEST(NameRewrite, EveryFailingOperationLeavesTheOldFileWhole) {
  test::FaultScenario scenario;
  scenario.prepare = [](TestBench& bench) {
    test::writeNameFile(bench.files, {"JONES", kDeleted, "ADAMS", "HILL", "BAKER"});
  };
  scenario.run = test::runs([](TestBench& bench) { sortAndRewrite(bench.files); });
  scenario.reaction = test::Reaction::toCaller();
  scenario.check = [](TestBench& bench, const test::FaultRun& run) {
    // A failed run is judged by the loop itself; the single write and the four live names hold
    // only for a run that went through.
    if (run.failed) return;
    const std::vector<std::string>& log = bench.files.log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "write B:ACME.KEY (new)"), 1)
        << "the header and the records go out in one write";
    EXPECT_EQ(test::namesInFile(bench.files).size(), 4u);
  };
  test::failEachOperationInTurn(scenario);
}

// The disk filling part-way through that one write.
TEST(NameRewrite, ADiskFullPartWayLeavesTheOldFileWhole) {
  // The new file is 5 * 57 = 285 bytes, a header and four live names. The limits stop it before
  // the first byte, inside the header, just after it, 20 bytes into the fourth record and one byte
  // short of the end.
  for (long bytes : {0L, 1L, 56L, 57L, 3L * 57 + 20, 5L * 57 - 1}) {
    TestBench bench;
    test::writeNameFile(bench.files, {"JONES", kDeleted, "ADAMS", "HILL", "BAKER"});
    const std::string old = bench.drives.read('B', "ACME.KEY");
    bench.files.diskFullAfter(bytes);
    EXPECT_EQ(test::failureCode([&] { sortAndRewrite(bench.files); }), 61) << bytes << " bytes";
    EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), old) << bytes << " bytes";
    EXPECT_TRUE(leftovers(bench).empty()) << bytes << " bytes";
  }
}

TEST(NameRewrite, FailingRenameKeepsTheOldFileAndNoTemporaryFile) {
  TestBench bench;
  test::writeNameFile(bench.files, {"BAKER", "ADAMS"});
  const std::string old = bench.drives.read('B', "ACME.KEY");
  // The rename comes once the new content is written out, so a failure here has a complete
  // temporary file to clear away.
  bench.files.failRename(err::kDeviceIo);
  EXPECT_THROW(sortAndRewrite(bench.files), Failure);
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), old);
  EXPECT_TRUE(leftovers(bench).empty());
}

// A stop at any file operation leaves the name file under its name, old or new,
// and the next rewrite works.
TEST(NameRewrite, KillAtEveryOperationLeavesTheOldOrTheNewFile) {
  const std::vector<std::string> names{"JONES", kDeleted, "ADAMS", "HILL", "BAKER"};
  // An undisturbed run on a bench of its own gives the sorted bytes, the only contents allowed
  // besides the old ones.
  TestBench done;
  test::writeNameFile(done.files, names);
  sortAndRewrite(done.files);
  const std::string sorted = done.drives.read('B', "ACME.KEY");

  TestBench bench;
  std::string old;
  // Each round writes the unsorted file afresh, runs the rewrite on the file system handed in,
  // which stops it at one operation, then checks what is on the drive.
  int completed = test::forEachKillPoint(
      [&] {
        test::writeNameFile(bench.files, names);
        old = bench.drives.read('B', "ACME.KEY");
      },
      [&](FileSystem& fs) { sortAndRewrite(fs); },
      [&](int killAt) {
        ASSERT_TRUE(bench.drives.exists('B', "ACME.KEY")) << "kill at " << killAt;
        const std::string now = bench.drives.read('B', "ACME.KEY");
        EXPECT_TRUE(now == old || now == sorted) << "kill at " << killAt;
        // The repeat goes through the bench's ordinary files and must cope with whatever the
        // stopped run left behind.
        sortAndRewrite(bench.files);
        EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), sorted) << "after kill at " << killAt;
      },
      *bench.posix);
  EXPECT_GT(completed, 6);
}

// A header that counts more records than the file holds: only the names that
// are there are written, and the missing ones are counted.
TEST(NameRewrite, ShortNameFileIsNotPaddedWithInventedNames) {
  TestBench bench;
  test::writeNameFile(bench.files, {"FOX", "BAKER", "EVANS", "ADAMS", "DAVIS", "CLARK"});
  {
    // The inner scope ends this NameFile before the rewrite opens the file again. Only lastRecord
    // is altered; the records stay as they were.
    NameFile names(bench.files, kNamePath);
    NameHeader header = names.readHeader();
    header.lastRecord = 500;
    names.writeHeader(header);
  }
  const NameRewriteResult result = rewriteSorted(bench.files);
  // Six names end at record 7, and a header claiming 500 leaves records 8 to 500 absent: 500 - 7 =
  // 493.
  EXPECT_EQ(result.lastRecord, 7);
  EXPECT_EQ(result.missingRecords, 493);
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY").size(), 7u * 57);
  EXPECT_EQ(test::namesInFile(bench.files),
            (std::vector<std::string>{billingKey("ADAMS"), billingKey("BAKER"), billingKey("CLARK"),
                                      billingKey("DAVIS"), billingKey("EVANS"), billingKey("FOX")}));
}

// The operator's choices about the name file survive its rewrite: a link to
// the file elsewhere stays a link, and the file keeps its permission bits and group.
TEST(NameRewrite, LinkPermissionsAndGroupOfTheNameFileAreKept) {
  TestBench bench;
  std::filesystem::create_directories(bench.drives.root() / "elsewhere");
  const std::filesystem::path real = bench.drives.root() / "elsewhere" / "acme.key";
  std::filesystem::create_symlink(real, bench.drives.file('B', "ACME.KEY"));
  test::writeNameFile(bench.files, {"BAKER", "ADAMS"});
  ::chmod(real.c_str(), 0640);
  struct stat before {};
  ::stat(real.c_str(), &before);
  // Only root may give a file to an arbitrary group, so the test moves it to a different group
  // just when run as root; otherwise the file's own group is set again. An owner of -1 leaves the
  // owner alone.
  const gid_t group = ::geteuid() == 0 ? before.st_gid + 4242 : before.st_gid;
  ASSERT_EQ(::chown(real.c_str(), static_cast<uid_t>(-1), group), 0);

  sortAndRewrite(bench.files);
  EXPECT_TRUE(std::filesystem::is_symlink(bench.drives.file('B', "ACME.KEY")));
  EXPECT_EQ(test::namesInFile(bench.files),
            (std::vector<std::string>{billingKey("ADAMS"), billingKey("BAKER")}));
  struct stat after {};
  ASSERT_EQ(::stat(real.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_gid, group);
  // leftovers() looks only in B, so the directory of the link's target is counted here: acme.key
  // must be its one entry.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(real.parent_path()),
                          std::filesystem::directory_iterator()), 1)
      << "no temporary file left beside the target";
}

}  // namespace
}  // namespace zorp
