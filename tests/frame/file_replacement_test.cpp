// Whole-file replacement: the new file takes the old one's place in one
// rename, keeps what the operator set on it (permission bits, group, a
// symbolic link), never uses a temporary name someone else holds, refuses a
// file that is not to be written, and a joint save of several files is
// finished after a stop between its renames.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "frame/files.h"
#include "tests/support/fault_loop.h"
#include "tests/support/kill_points.h"
#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::failureCode;
namespace stdfs = std::filesystem;

class FileReplacementTest : public ::testing::Test {
 protected:
  test::TempDriveRoot drives;
  std::unique_ptr<FileSystem> posix =
      makePosixFileSystem(drives.root().string(), drives.root().string());
  test::FaultFileSystem files{*posix};

  void expectWholeAfterEveryStop(const std::string& journal, const std::string& first,
                                 const std::string& second,
                                 const std::function<void(FileSystem&, const std::string&)>& save,
                                 const std::function<std::string(const std::string&)>& pairAfter);

  std::vector<std::string> namesOnB() {
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(drives.drive('B'))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  mode_t modeOf(const stdfs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
  }
};

// The two kinds of whole-file rewrite, each writing "NEW" into B:ACME.LST.
struct Rewrite {
  const char* kind;
  std::function<void(FileSystem&)> run;
  std::string written;  // the new file's bytes
};

std::vector<Rewrite> rewrites() {
  return {
      {"text",
       [](FileSystem& fs) { rewriteTextFile(fs, "B:ACME.LST", [](TextWriter& w) { w.print("NEW"); }); },
       "NEW\r\n\x1a"},
      {"random",
       [](FileSystem& fs) {
         rewriteRandomFile(fs, "B:ACME.LST", 3, [](RandomFile& f) {
           Record r(3);
           r.set(TextField{0, 3}, "NEW");
           f.write(1, r);
         });
       },
       "NEW"},
  };
}

TEST_F(FileReplacementTest, PermissionBitsAndGroupAreKept) {
  for (const Rewrite& rewrite : rewrites()) {
    for (mode_t mode : {0600, 0640, 0664}) {
      drives.write('B', "ACME.LST", "old");
      const stdfs::path path = drives.file('B', "ACME.LST");
      ::chmod(path.c_str(), mode);
      struct stat before {};
      ::stat(path.c_str(), &before);
      const gid_t group = ::geteuid() == 0 ? before.st_gid + 77 : before.st_gid;
      ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), group), 0);
      rewrite.run(files);
      EXPECT_EQ(drives.read('B', "ACME.LST"), rewrite.written) << rewrite.kind;
      EXPECT_EQ(modeOf(path), mode) << rewrite.kind;
      struct stat after {};
      ::stat(path.c_str(), &after);
      EXPECT_EQ(after.st_gid, group) << rewrite.kind;
    }
  }
}

TEST_F(FileReplacementTest, FileThatIsNotWritableIsRefusedWithWriteProtect) {
  for (const Rewrite& rewrite : rewrites()) {
    drives.write('B', "ACME.LST", "old");
    ::chmod(drives.file('B', "ACME.LST").c_str(), 0444);
    EXPECT_EQ(failureCode([&] { rewrite.run(files); }), err::kWriteProtect) << rewrite.kind;
    EXPECT_EQ(drives.read('B', "ACME.LST"), "old") << rewrite.kind;
    EXPECT_EQ(namesOnB(), std::vector<std::string>{"ACME.LST"}) << rewrite.kind;
    ::chmod(drives.file('B', "ACME.LST").c_str(), 0644);
  }
}

TEST_F(FileReplacementTest, SymbolicLinkStaysAndItsTargetIsReplaced) {
  for (const Rewrite& rewrite : rewrites()) {
    for (bool dangling : {false, true}) {
      const stdfs::path target = drives.root() / "kept" / "acme.lst";
      stdfs::remove_all(target.parent_path());
      stdfs::create_directories(target.parent_path());
      if (!dangling) drives.write('B', "../kept/acme.lst", "old");
      stdfs::remove(drives.file('B', "ACME.LST"));
      stdfs::create_symlink("../kept/acme.lst", drives.file('B', "ACME.LST"));
      rewrite.run(files);
      EXPECT_TRUE(stdfs::is_symlink(drives.file('B', "ACME.LST"))) << rewrite.kind;
      EXPECT_EQ(drives.read('B', "ACME.LST"), rewrite.written) << rewrite.kind;
      EXPECT_EQ(stdfs::read_symlink(drives.file('B', "ACME.LST")), "../kept/acme.lst");
      EXPECT_EQ(std::distance(stdfs::directory_iterator(target.parent_path()), stdfs::directory_iterator()), 1)
          << rewrite.kind << ": no temporary file left beside the target";
    }
  }
}

// A joint save keeps what the operator set as a single replacement does: the
// bits and group of one file, the link of the other, also when its renames
// are left to the journal and finished at the next open.
TEST_F(FileReplacementTest, JointRewriteKeepsBitsGroupAndLinks) {
  const stdfs::path target = drives.root() / "kept" / "acme.two";
  for (bool leftToTheJournal : {false, true}) {
    SCOPED_TRACE(leftToTheJournal);
    stdfs::remove_all(target.parent_path());
    stdfs::remove_all(drives.drive('B'));
    stdfs::create_directories(target.parent_path());
    drives.write('B', "ACME.ONE", "old");
    const stdfs::path one = drives.file('B', "ACME.ONE");
    ::chmod(one.c_str(), 0640);
    struct stat before {};
    ::stat(one.c_str(), &before);
    const gid_t group = ::geteuid() == 0 ? before.st_gid + 77 : before.st_gid;
    ASSERT_EQ(::chown(one.c_str(), static_cast<uid_t>(-1), group), 0);
    drives.write('B', "../kept/acme.two", "old");
    stdfs::create_symlink("../kept/acme.two", drives.file('B', "ACME.TWO"));
    auto write = [](RandomFile& f) {
      Record record(3);
      record.set(TextField{0, 3}, "NEW");
      f.write(1, record);
    };
    if (leftToTheJournal) {  // the second file's rename fails, and again at the retry
      files.failEachNth({3, 2}, 57, static_cast<test::FileOps>(test::FileOp::kRename));
    }
    const int code = failureCode([&] {
      rewriteRandomFiles(files, {{"B:ACME.ONE", 3, write}, {"B:ACME.TWO", 3, write}},
                         "B:ACME.ONE~SAVE");
    });
    files.disarm();
    if (leftToTheJournal) {
      EXPECT_EQ(code, 57);
      EXPECT_EQ(files.failures(), 2);
      ASSERT_TRUE(drives.exists('B', "ACME.ONE~SAVE"));
      finishJointRewrite(files, "B:ACME.ONE~SAVE");
    }
    EXPECT_FALSE(drives.exists('B', "ACME.ONE~SAVE"));
    EXPECT_EQ(drives.read('B', "ACME.ONE"), "NEW");
    EXPECT_EQ(modeOf(one), 0640u);
    struct stat after {};
    ::stat(one.c_str(), &after);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_TRUE(stdfs::is_symlink(drives.file('B', "ACME.TWO")));
    EXPECT_EQ(drives.read('B', "../kept/acme.two"), "NEW");
    EXPECT_EQ(std::distance(stdfs::directory_iterator(target.parent_path()), stdfs::directory_iterator()), 1)
        << "no temporary file left beside the link's target";
  }
}

// A save of one file under a journal left pending by an earlier joint save
// finishes that journal first: the later save is what stays, also once the
// next open looks for the journal.
TEST_F(FileReplacementTest, OneFileSaveFinishesAPendingJointSaveFirst) {
  auto saveOne = [](const char* text) {
    Record record(3);
    record.set(TextField{0, 3}, text);
    return std::vector<RandomFileRewrite>{
        {"B:ACME.ONE", 3, [record](RandomFile& f) { f.write(1, record); }}};
  };
  for (const char* kind : {"text", "random"}) {
    SCOPED_TRACE(kind);
    stdfs::remove_all(drives.drive('B'));
    stdfs::create_directories(drives.drive('B'));
    drives.write('B', "ACME.ONE", "old");
    drives.write('B', "ACME.TWO", "old");
    files.failEachNth({2, 1}, 57, static_cast<test::FileOps>(test::FileOp::kRename));
    failureCode([&] {
      rewriteTextFiles(files,
                       {{"B:ACME.ONE", [](TextWriter& w) { w.print("one"); }},
                        {"B:ACME.TWO", [](TextWriter& w) { w.print("two"); }}},
                       "B:ACME.ONE~SAVE");
    });
    files.disarm();
    // the first file's rename failed, and again at the retry: both still old
    ASSERT_TRUE(drives.exists('B', "ACME.ONE~SAVE"));
    ASSERT_EQ(drives.read('B', "ACME.ONE"), "old");
    if (std::string(kind) == "text") {
      rewriteTextFiles(files, {{"B:ACME.ONE", [](TextWriter& w) { w.print("NEW"); }}},
                       "B:ACME.ONE~SAVE");
    } else {
      rewriteRandomFiles(files, saveOne("NEW"), "B:ACME.ONE~SAVE");
    }
    finishJointRewrite(files, "B:ACME.ONE~SAVE");
    EXPECT_FALSE(drives.exists('B', "ACME.ONE~SAVE"));
    EXPECT_EQ(drives.read('B', "ACME.ONE").substr(0, 3), "NEW");
    EXPECT_EQ(drives.read('B', "ACME.TWO"), "two\r\n\x1a");
  }
}

// Links planted at the temporary names the next replacements would take are
// never followed: their victim stays as it was, and the rewrite still works.
TEST_F(FileReplacementTest, LinkPlantedAtATemporaryNameIsNotFollowed) {
  drives.write('B', "ACME.LST", "old");
  drives.write("VICTIM", "precious");
  Replacement probe = files.beginReplacement("B:ACME.LST");
  files.close(probe.handle);
  files.abandonReplacement(probe.path, probe.tag);
  const std::string pid = probe.tag.substr(0, probe.tag.find('.'));
  const int serial = std::stoi(probe.tag.substr(probe.tag.find('.') + 1));
  for (int next = serial + 1; next <= serial + 8; ++next) {
    stdfs::create_symlink(drives.file("VICTIM"),
                       drives.file('B', "ACME.LST~" + pid + "." + std::to_string(next)));
  }
  for (const Rewrite& rewrite : rewrites()) {
    rewrite.run(files);
    EXPECT_EQ(drives.read('B', "ACME.LST"), rewrite.written) << rewrite.kind;
  }
  EXPECT_EQ(drives.read("VICTIM"), "precious");
  EXPECT_EQ(namesOnB().size(), 9u) << "the planted links stay, nothing else is left";
}

// A joint save of two files on drive B stopped at every operation: the pair
// is either both old or both new; the next finishJointRewrite (the next open)
// or the next save completes what a stop between the renames left.
// `pairAfter(text)` is the two files' bytes as a save of `text` leaves them.
void FileReplacementTest::expectWholeAfterEveryStop(
    const std::string& journal, const std::string& first, const std::string& second,
    const std::function<void(FileSystem&, const std::string&)>& save,
    const std::function<std::string(const std::string&)>& pairAfter) {
  auto pair = [&] { return drives.read('B', first) + "|" + drives.read('B', second); };
  const std::string oldPair = pairAfter("old");
  const std::string newPair = pairAfter("new");
  const std::string journalName = splitPath(journal).name;
  int torn = 0;
  const int operations = test::forEachKillPoint(
      [&] {
        for (const auto& entry : stdfs::directory_iterator(drives.drive('B'))) stdfs::remove(entry.path());
        save(files, "old");
      },
      [&](FileSystem& fs) { save(fs, "new"); },
      [&](int killAt) {
        if (pair() != oldPair && pair() != newPair) ++torn;
        finishJointRewrite(files, journal);
        EXPECT_TRUE(pair() == oldPair || pair() == newPair) << "kill at " << killAt;
        EXPECT_FALSE(drives.exists('B', journalName)) << "kill at " << killAt;
        save(files, "again");
        EXPECT_EQ(pair(), pairAfter("again")) << "kill at " << killAt;
      },
      *posix);
  EXPECT_GT(operations, 8);
  EXPECT_GT(torn, 0) << "some stops fall between the two renames";
}

// Rate file and code table.
TEST_F(FileReplacementTest, JointRewriteIsWholeAfterAStopAtAnyOperation) {
  const std::string journal = "B:ACME.TBL~SAVE";
  auto save = [&](FileSystem& fs, const std::string& text) {
    rewriteTextFiles(fs,
                     {{"B:ACME0.CDE", [&](TextWriter& w) { w.print("rates " + text); }},
                      {"B:ACME.TBL", [&](TextWriter& w) { w.print("table " + text); }}},
                     journal);
  };
  expectWholeAfterEveryStop(journal, "ACME0.CDE", "ACME.TBL", save, [](const std::string& text) {
    return "rates " + text + "\r\n\x1a|table " + text + "\r\n\x1a";
  });
}

// Two random files of three 8-byte records each.
TEST_F(FileReplacementTest, JointRandomRewriteIsWholeAfterAStopAtAnyOperation) {
  const std::string journal = "B:ACME.AGE~SAVE";
  auto save = [&](FileSystem& fs, const std::string& text) {
    auto write = [text](RandomFile& f) {
      Record record(8);
      record.set(TextField{0, 8}, text);
      for (int r = 1; r <= 3; ++r) f.write(r, record);
    };
    rewriteRandomFiles(fs, {{"B:ACME.AGE", 8, write}, {"B:ACME.KEY", 8, write}}, journal);
  };
  expectWholeAfterEveryStop(journal, "ACME.AGE", "ACME.KEY", save, [](const std::string& text) {
    const std::string record = text + std::string(8 - text.size(), ' ');
    return record + record + record + "|" + record + record + record;
  });
}

// Each file operation of a joint save failing in turn, its renames included:
// the failure is reported and the pair is whole, both old or both new; for
// text files and for random files alike, and for a joint deletion (both there
// or both gone).
TEST(JointRewriteFaults, EveryFailingOperationLeavesAWholePair) {
  using Save = std::function<void(FileSystem&)>;
  const std::vector<std::pair<std::string, Save>> saves = {
      {"text", [](FileSystem& fs) {
         rewriteTextFiles(fs,
                          {{"B:A.ONE", [](TextWriter& w) { w.print("new"); }},
                           {"B:A.TWO", [](TextWriter& w) { w.print("new"); }}},
                          "B:A.ONE~SAVE");
       }},
      {"random", [](FileSystem& fs) {
         Record record(4);
         record.set(TextField{0, 4}, "new!");
         auto write = [record](RandomFile& f) {
           f.write(1, record);
           f.write(2, record);
         };
         rewriteRandomFiles(fs, {{"B:A.ONE", 4, write}, {"B:A.TWO", 4, write}}, "B:A.ONE~SAVE");
       }},
      {"deletion", [](FileSystem& fs) {
         removeFilesJointly(fs, {"B:A.ONE", "B:A.TWO"}, "B:A.ONE~SAVE");
       }},
  };
  for (const auto& [kind, save] : saves) {
    SCOPED_TRACE(kind);
    test::FaultScenario scenario;
    scenario.prepare = [](test::TestBench& bench) {
      bench.drives.write('B', "A.ONE", "old");
      bench.drives.write('B', "A.TWO", "old");
    };
    scenario.run = test::runs([save = save](test::TestBench& bench) { save(bench.files); });
    scenario.reaction = test::Reaction::toCaller();
    scenario.check = [](test::TestBench& bench, const test::FaultRun&) {
      EXPECT_EQ(bench.drives.read('B', "A.ONE"), bench.drives.read('B', "A.TWO"));
      EXPECT_EQ(bench.drives.exists('B', "A.ONE"), bench.drives.exists('B', "A.TWO"));
      EXPECT_FALSE(bench.drives.exists('B', "A.ONE~SAVE"));
    };
    test::failEachOperationInTurn(scenario);
  }
}

// A joint deletion stopped at every operation: once the journal is finished
// (the next open) both files are there or both are gone, and a deletion of a
// single file or of missing files needs no journal.
TEST_F(FileReplacementTest, JointDeletionIsWholeAfterAStopAtAnyOperation) {
  const std::string journal = "B:A.ONE~SAVE";
  const std::vector<std::string> pair = {"B:A.ONE", "B:A.TWO"};
  int torn = 0;
  const int operations = test::forEachKillPoint(
      [&] {
        drives.write('B', "A.ONE", "one");
        drives.write('B', "A.TWO", "two");
      },
      [&](FileSystem& fs) { removeFilesJointly(fs, pair, journal); },
      [&](int killAt) {
        if (drives.exists('B', "A.ONE") != drives.exists('B', "A.TWO")) ++torn;
        finishJointRewrite(files, journal);
        const bool one = drives.exists('B', "A.ONE");
        EXPECT_EQ(one, drives.exists('B', "A.TWO")) << "kill at " << killAt;
        if (one) {
          EXPECT_EQ(drives.read('B', "A.ONE") + drives.read('B', "A.TWO"), "onetwo");
        }
        EXPECT_FALSE(drives.exists('B', "A.ONE~SAVE")) << "kill at " << killAt;
      },
      *posix);
  EXPECT_GT(operations, 4);
  EXPECT_GT(torn, 0) << "some stops fall between the two deletions";
  EXPECT_FALSE(drives.exists('B', "A.ONE"));

  stdfs::remove_all(drives.drive('B'));
  drives.write('B', "A.TWO", "two");
  files.failNth(0, 0);
  removeFilesJointly(files, pair, journal);
  EXPECT_TRUE(namesOnB().empty());
  EXPECT_EQ(files.counted(), 4) << "two existence tests, a finished journal's test, one deletion";
  removeFilesJointly(files, pair, journal);  // nothing there
}

}  // namespace
}  // namespace zorp
