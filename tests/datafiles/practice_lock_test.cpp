// The practice lock: one holder at a time, in this process or another; it
// ends with its holder, a killed one included, and leaves no file; taking a
// practice finishes a save of its files that a stop left half done.

#include "datafiles/practice_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "datafiles/ageing_and_names.h"
#include "datafiles/code_table.h"
#include "datafiles/ledger_files.h"
#include "frame/drive.h"
#include "frame/files.h"
#include "tests/support/code_fixtures.h"
#include "tests/support/kill_points.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::TestBench;

TEST(PracticeLock, OneHolderAtATimeAndNoFileLeft) {
  TestBench bench;
  PracticeLock first;
  PracticeLock second;
  ASSERT_TRUE(first.takePractice(bench.files, "B", "ACME"));
  EXPECT_TRUE(first.held());
  EXPECT_TRUE(bench.drives.exists('B', "ACME.LCK"));
  EXPECT_FALSE(second.takePractice(bench.files, "B", "ACME")) << "the same practice";
  EXPECT_FALSE(second.held());
  EXPECT_TRUE(second.takePractice(bench.files, "B", "OTHER")) << "another practice";
  EXPECT_TRUE(second.takeBillFile(bench.files, "B:ACME")) << "a bill file is not a practice";
  first.release();
  EXPECT_FALSE(bench.drives.exists('B', "ACME.LCK"));
  EXPECT_TRUE(second.takePractice(bench.files, "B", "ACME")) << "free again";
  EXPECT_FALSE(bench.drives.exists('B', "OTHER.LCK")) << "taking another practice released it";
}

TEST(PracticeLock, LockThatCannotBeMadeHoldsNothingAndLetsTheProgramGoOn) {
  TestBench bench;
  PracticeLock lock;
  EXPECT_TRUE(lock.takePractice(bench.files, "C", "ACME")) << "drive not ready";
  EXPECT_FALSE(lock.held());
  EXPECT_TRUE(lock.takePractice(bench.files, "", "ACME")) << "no data drive";
  EXPECT_FALSE(lock.held());
}

// Another process holds the practice: this one is refused until that process
// is killed, which leaves nothing that blocks.
TEST(PracticeLock, AnotherProcessHoldsItUntilItIsKilled) {
  TestBench bench;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto files = makePosixFileSystem(bench.drives.root().string(), bench.drives.root().string());
    PracticeLock held;
    const char taken = held.takePractice(*files, "B", "ACME") && held.held() ? 'y' : 'n';
    if (::write(ready[1], &taken, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  char taken = 0;
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  ASSERT_EQ(taken, 'y');
  PracticeLock lock;
  EXPECT_FALSE(lock.takePractice(bench.files, "B", "ACME"));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(lock.takePractice(bench.files, "B", "ACME"));
  EXPECT_TRUE(lock.held());
  ::close(ready[0]);
  ::close(ready[1]);
}

// A save of rate file and code table stopped at any operation: the next
// program to take the practice finds both files old or both new.
TEST(PracticeLock, TakingThePracticeFinishesAHalfDoneSave) {
  const CodeTable before = test::sampleTable();
  CodeTable after = before;
  after[0].rate = "99";
  after[0].description = "CHANGED";
  auto pairOn = [](const TestBench& bench) {
    return bench.drives.read('B', "ACME0.CDE") + "|" + bench.drives.read('B', "ACME.TBL");
  };
  TestBench reference;
  saveCodeTable(reference.files, "B", "ACME", '0', before);
  const std::string oldPair = pairOn(reference);
  saveCodeTable(reference.files, "B", "ACME", '0', after);
  const std::string newPair = pairOn(reference);

  TestBench bench;
  int torn = 0;
  test::forEachKillPoint(
      [&] { saveCodeTable(bench.files, "B", "ACME", '0', before); },
      [&](FileSystem& fs) { saveCodeTable(fs, "B", "ACME", '0', after); },
      [&](int killAt) {
        if (pairOn(bench) != oldPair && pairOn(bench) != newPair) ++torn;
        PracticeLock lock;
        ASSERT_TRUE(lock.takePractice(bench.files, "B", "ACME"));
        const std::string now = pairOn(bench);
        EXPECT_TRUE(now == oldPair || now == newPair) << "kill at " << killAt;
        EXPECT_EQ(loadCodeTable(bench.files, "B", "ACME", '0')[0].description,
                  now == newPair ? "CHANGED" : "LETTERS SENT");
      },
      *bench.posix);
  EXPECT_GT(torn, 0) << "some stops fell between the renames";
}

// Two saves left to their journals at once (their renames failed, and again
// at the retry): the ledger card files and the ageing and name files. Taking
// the practice finishes both, whichever program takes it.
TEST(PracticeLock, TakingThePracticeFinishesTwoSavesLeftAtOnce) {
  TestBench bench;
  for (const char* file : {"ACME.SUM", "ACME.HDR", "ACME.AGE", "ACME.KEY"}) {
    bench.drives.write('B', file, "old");
  }
  auto write = [](RandomFile& out) {
    Record record(3);
    record.set(TextField{0, 3}, "new");
    out.write(1, record);
  };
  const std::vector<std::function<void()>> saves = {
      [&] {
        rewriteRandomFiles(bench.files, {{"B:ACME.SUM", 3, write}, {"B:ACME.HDR", 3, write}},
                           ledgerFormatJournalPath("B", "ACME"));
      },
      [&] {
        replaceAgeingAndNames(bench.files, "B:ACME.AGE", std::vector<std::uint8_t>(96, 'n'),
                              "B:ACME.KEY", std::vector<std::uint8_t>(57, 'n'));
      },
  };
  for (const auto& save : saves) {
    bench.files.failJointSaveRenames();
    EXPECT_EQ(test::failureCode(save), 57);
    EXPECT_EQ(bench.files.failures(), 2);
    bench.files.disarm();
  }
  ASSERT_TRUE(bench.drives.exists('B', "ACME.SUM~SAVE"));
  ASSERT_TRUE(bench.drives.exists('B', "ACME.AGE~SAVE"));
  EXPECT_EQ(bench.drives.read('B', "ACME.SUM"), "old");
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE"), "old");
  PracticeLock lock;
  ASSERT_TRUE(lock.takePractice(bench.files, "B", "ACME"));
  EXPECT_EQ(bench.drives.read('B', "ACME.SUM"), "new");
  EXPECT_EQ(bench.drives.read('B', "ACME.HDR"), "new");
  EXPECT_EQ(bench.drives.read('B', "ACME.AGE"), std::string(96, 'n'));
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), std::string(57, 'n'));
  EXPECT_FALSE(bench.drives.exists('B', "ACME.SUM~SAVE"));
  EXPECT_FALSE(bench.drives.exists('B', "ACME.AGE~SAVE"));
}

}  // namespace
}  // namespace zorp
