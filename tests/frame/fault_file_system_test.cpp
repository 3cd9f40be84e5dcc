// The fault layer: the test file system that fails the n-th operation, and the
// loop that fails each operation of a scenario in turn.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "frame/files.h"
#include "tests/support/fault_loop.h"

namespace zorp::test {
namespace {

// Opens B:OLD.TXT, reads it, writes B:NEW.TXT, flushes it, renames it,
// removes B:OLD.TXT, lists drive B and closes: one operation of each kind.
void everyKind(FileSystem& fs) {
  // The order of these calls fixes the numbers in the test table below: this open is operation 1
  // and the listing is operation 10. The old file needs at least one byte for the read.
  FileHandle old = fs.open("B:OLD.TXT", OpenMode::kInput);
  std::uint8_t byte = 0;
  fs.read(old, 0, &byte, 1);
  fs.close(old);
  FileHandle fresh = fs.open("B:NEW.TXT", OpenMode::kOutput);
  fs.write(fresh, 0, &byte, 1);
  fs.sync(fresh);
  fs.close(fresh);
  fs.rename("B:NEW.TXT", "B:MOVED.TXT");
  fs.remove("B:OLD.TXT");
  fs.list('B', ".TXT");
}

TEST(FaultFileSystem, FailsTheNthOperationOfAnyKindWithTheChosenCode) {
  const struct {
    int nth;
    const char* operation;
  } cases[] = {{1, "open B:OLD.TXT"},  {2, "read B:OLD.TXT"},  {3, "close B:OLD.TXT"},
               {4, "open B:NEW.TXT"},  {5, "write B:NEW.TXT"}, {6, "flush B:NEW.TXT"},
               {7, "close B:NEW.TXT"}, {8, "rename B:NEW.TXT -> B:MOVED.TXT"},
               {9, "remove B:OLD.TXT"}, {10, "listing B:*.TXT"}};
  // Each case gets a new bench, since a run that gets far enough renames and removes files and
  // would spoil the start of the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    TestBench bench;
    bench.drives.write('B', "OLD.TXT", "x");
    bench.files.failNth(c.nth, err::kWriteProtect);
    EXPECT_EQ(failureCode([&] { everyKind(bench.files); }), err::kWriteProtect);
    EXPECT_TRUE(bench.files.hit());
    EXPECT_EQ(bench.files.failedOperation(), c.operation);
    // The failure ends everyKind at once, so no later operation is counted: with nth 5, the write
    // is the fifth and last.
    EXPECT_EQ(bench.files.counted(), c.nth);
  }
  TestBench bench;
  bench.drives.write('B', "OLD.TXT", "x");
  // One more than the ten operations of everyKind, so the fault stays armed without striking and
  // the whole scenario is counted.
  bench.files.failNth(11, err::kWriteProtect);
  everyKind(bench.files);
  EXPECT_FALSE(bench.files.hit());
  EXPECT_EQ(bench.files.counted(), 10);
}

TEST(FaultFileSystem, AFailingOperationLeavesItsFilesAsTheyWere) {
  TestBench bench;
  bench.drives.write('B', "OLD.TXT", "old");
  // Opened before a fault is armed, so that the open itself is not the operation that fails.
  FileHandle handle = bench.files.open("B:OLD.TXT", OpenMode::kRandom);
  const std::uint8_t data[] = {'n', 'e', 'w'};
  bench.files.failNth(1, err::kDiskFull, FileOp::kWrite);
  EXPECT_EQ(failureCode([&] { bench.files.write(handle, 0, data, 3); }), err::kDiskFull);
  // Arming again starts a new count, so 1 means the next operation after this call, whatever ran
  // before.
  bench.files.failNth(1, err::kDeviceIo);
  EXPECT_EQ(failureCode([&] { bench.files.rename("B:OLD.TXT", "B:NEW.TXT"); }), err::kDeviceIo);
  bench.files.failNth(1, err::kDeviceIo);
  EXPECT_EQ(failureCode([&] { bench.files.remove("B:OLD.TXT"); }), err::kDeviceIo);
  EXPECT_EQ(bench.drives.read('B', "OLD.TXT"), "old");
  EXPECT_FALSE(bench.drives.exists('B', "NEW.TXT"));
  // A failing close still releases the handle.
  bench.files.failNth(1, err::kDeviceIo);
  EXPECT_EQ(failureCode([&] { bench.files.close(handle); }), err::kDeviceIo);
  // Any failure code will do here; what matters is that the handle can no longer be used.
  EXPECT_NE(failureCode([&] { bench.files.size(handle); }), 0);
}

TEST(FaultFileSystem, OnlyTheChosenKindsCount) {
  TestBench bench;
  bench.drives.write('B', "OLD.TXT", "x");
  // Of the calls in everyKind only the write and the remove count, so the second match is the
  // remove, although it is the ninth operation overall.
  bench.files.failNth(2, err::kDiskFull, FileOp::kWrite | FileOp::kRemove);
  EXPECT_EQ(failureCode([&] { everyKind(bench.files); }), err::kDiskFull);
  EXPECT_EQ(bench.files.failedOperation(), "remove B:OLD.TXT");
}

// The targeted faults of a single case: failing opens, writes and a full disk.
class FaultFileSystemTargeted : public ::testing::Test {
 protected:
  // The order of these three members matters: posix is built from the root of drives, and fs keeps
  // working through posix, so each must exist before the next and be destroyed after it.
  TempDriveRoot drives;
  std::unique_ptr<FileSystem> posix =
      makePosixFileSystem(drives.root().string(), drives.root().string());
  FaultFileSystem fs{*posix};
};

TEST_F(FaultFileSystemTargeted, FailsTheChosenOperation) {
  fs.failOpen(".KEY", err::kWriteProtect);
  EXPECT_EQ(failureCode([&] { RandomFile f(fs, "B:ACME.KEY", 57); }), err::kWriteProtect);
  // The fault strikes before the real open, so no empty file is left behind.
  EXPECT_FALSE(drives.exists('B', "ACME.KEY"));
  RandomFile names(fs, "B:ACME.ADD", 128);
  // Taken as a baseline, so that the later check covers just the three record writes and not
  // anything counted earlier.
  int before = fs.writes();
  // The count starts here: record 1 passes, record 2 fails, and record 3 passes again because the
  // fault strikes once.
  fs.failWrite(2, err::kDeviceIo);
  names.write(1, Record(128));
  EXPECT_EQ(failureCode([&] { names.write(2, Record(128)); }), err::kDeviceIo);
  names.write(3, Record(128));
  // The failed write is counted too, which makes 3 attempts although 2 succeeded.
  EXPECT_EQ(fs.writes() - before, 3);
  // Writing record 3 extends the file to 3 * 128 = 384 bytes, so three records are reported even
  // though the second was never written.
  EXPECT_EQ(names.recordCount(), 3);
}

TEST_F(FaultFileSystemTargeted, AFailedOpenAlsoFailsTheExistenceTest) {
  drives.write('B', "ACME.KEY", "x");
  // The lower-case pattern must still match ACME.KEY, so matching ignores case.
  fs.failOpen(".key", err::kDiskNotReady);
  EXPECT_EQ(failureCode([&] { fs.exists("B:ACME.KEY"); }), err::kDiskNotReady);
  // This code is an answer to the existence test rather than an error: exists returns false, even
  // though the file is on the disk.
  fs.failOpen(".KEY", err::kFileNotFound);
  EXPECT_FALSE(fs.exists("B:ACME.KEY"));
  fs.failOpen("", err::kDeviceIo);
  EXPECT_EQ(failureCode([&] { TextReader r(fs, "DISKDRVE"); }), err::kDeviceIo);
  // Code 0 switches the open fault off, and the test sees the real file again.
  fs.failOpen("", 0);
  EXPECT_TRUE(fs.exists("B:ACME.KEY"));
}

// A scenario writing B:DATA.TXT; `safe` chooses the whole-file rewrite or an
// overwrite in place, which a failure can leave half written.
FaultScenario rewriting(bool safe) {
  FaultScenario scenario;
  scenario.prepare = [](TestBench& bench) { bench.drives.write('B', "DATA.TXT", "old\r\n\x1a"); };
  // The flag is captured by value because the scenario runs after this function has returned.
  scenario.run = runs([safe](TestBench& bench) {
    // Both branches share this body, so they differ only in how the file is replaced, not in the
    // text written.
    auto write = [](TextWriter& out) {
      out.print("first line");
      out.print("second line");
    };
    if (safe) {
      rewriteTextFile(bench.files, "B:DATA.TXT", write);
    } else {
      TextWriter out(bench.files, "B:DATA.TXT");
      write(out);
      out.close();
    }
  });
  // Declares that a failure must come out of run; a scenario that swallows it is reported by the
  // loop.
  scenario.reaction = Reaction::toCaller();
  return scenario;
}

TEST(FaultLoop, PassesAWholeFileRewriteAndCountsItsOperations) {
  EXPECT_GT(failEachOperationInTurn(rewriting(true)), 5);  // open, writes, flush, close, replace
}

TEST(FaultLoop, FindsAFileLeftHalfWritten) {
  // The loop is itself under test: this passes only if it raises exactly one non-fatal failure
  // containing the given text.
  EXPECT_NONFATAL_FAILURE(failEachOperationInTurn(rewriting(false)),
                          "B/DATA.TXT holds neither its old nor its new bytes");
}

TEST(FaultLoop, FindsAFailureThatIsNotReported) {
  FaultScenario scenario = rewriting(true);
  // The rewrite still keeps the file whole, so the swallowed failure is the only thing left for
  // the loop to find.
  scenario.run = runs([](TestBench& bench) {
    try {
      rewriteTextFile(bench.files, "B:DATA.TXT", [](TextWriter& out) { out.print("new"); });
    } catch (const Failure&) {
    }
  });
  EXPECT_NONFATAL_FAILURE(failEachOperationInTurn(scenario), "the failure does not reach the caller");
}

TEST(FaultLoop, FindsARecordNeitherOldNorNew) {
  FaultScenario scenario;
  // Eight bytes make two records of four, "aaaa" and "bbbb"; only the first is rewritten.
  scenario.prepare = [](TestBench& bench) { bench.drives.write('B', "DATA.DAT", "aaaabbbb"); };
  scenario.run = runs([](TestBench& bench) {
    RandomFile file(bench.files, "B:DATA.DAT", 4);
    Record record(4);
    record.set(TextField{0, 4}, "cccc");
    file.write(1, Record(4));  // first a record of zero bytes, then the new one
    // If this write fails, record 1 holds the zeros of the write before it, which are neither
    // "aaaa" nor "cccc".
    file.write(1, record);
  });
  scenario.reaction = Reaction::toCaller();
  // Gives the record length, so the loop judges this file record by record instead of as a whole.
  scenario.records = {{"B/DATA.DAT", 4}};
  EXPECT_NONFATAL_FAILURE(failEachOperationInTurn(scenario), "B/DATA.DAT record 1 is neither old nor new");
}

}  // namespace
}  // namespace zorp::test
