// Scenario tests of ZORPSORT: the hand-off, the sorted name file, the program
// started afterwards, and every failure path with nothing lost.

#include "sort/name_file_sort.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "datafiles/name_file.h"
#include "frame/drive.h"
#include "tests/support/fault_loop.h"
#include "tests/support/name_fixtures.h"
#include "datafiles/practice_lock.h"
#include "frame/screen_texts.h"
#include "tests/support/test_support.h"
#include <fstream>
#include "frame/errors.h"

namespace zorp {
namespace {

using test::TestBench;

const std::string kCol15(14, ' ');
const std::string kCannotFile = kCol15 + "***  I CAN'T FILE THE FILE I CAME FROM!  ***";
const std::string kEraseQuestion = kCol15 + "     DID YOU ERASE SOMETHING?";
const std::string kNoDriveFile = kCol15 + "*** Your File DISKDRVE Not Found On This Disk! ***";
const std::string kNewFileWritten = " --- NEW FILE WRITTEN ---";
const std::string kDeleted(kDeletedMark);

bool onCurrentDrive(const TestBench& bench, const std::string& name) {
  return std::filesystem::exists(bench.drives.file(name));
}

// A practice ACME on drive B with the given names (flag "U") and FILENAME.
void prepare(TestBench& bench, const std::vector<std::string>& names, int code = 1,
             bool okMark = false) {
  bench.drives.setDataDrive('B');
  test::writeNameFile(bench.files, names, okMark);
  writeHandOff(bench.files, HandOff{"ACME", code});
}

std::vector<std::string> keys(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& name : names) out.push_back(billingKey(name));
  return out;
}

// The failure path: a blank line, then the two lines; no program started,
// FILENAME kept; the new file reported only when it was written.
void expectFailureEnd(const TestBench& bench, const ProgramEnd& end, bool newFileWritten = false) {
  EXPECT_EQ(end.next, "");
  EXPECT_NE(end.status, 0);
  const auto lines = bench.transcript();
  const auto at = std::find(lines.begin(), lines.end(), kCannotFile);
  ASSERT_NE(at, lines.end()) << bench.console.screen().dump();
  ASSERT_NE(at, lines.begin());
  EXPECT_EQ(*(at - 1), "");
  ASSERT_NE(at + 1, lines.end());
  EXPECT_EQ(*(at + 1), kEraseQuestion);
  EXPECT_EQ(bench.saw(kNewFileWritten), newFileWritten);
  EXPECT_TRUE(onCurrentDrive(bench, "FILENAME"));
}

TEST(NameFileSort, OneNameIsWrittenBackUnchangedInOrder) {
  TestBench bench;
  prepare(bench, {"ADAMS"});
  const std::string before = bench.drives.read('B', "ACME.KEY");
  const ProgramEnd end = bench.run<NameFileSort>();
  EXPECT_EQ(end.next, "ZORPIN");
  const std::string after = bench.drives.read('B', "ACME.KEY");
  EXPECT_EQ(after.substr(57), before.substr(57));
  EXPECT_EQ(after.substr(12, 4), std::string("\x02\x00S ", 4));
  EXPECT_TRUE(bench.saw(kNewFileWritten));
  EXPECT_EQ(bench.console.screen().trimmedRow(1), kNewFileWritten) << "on a cleared screen";
  EXPECT_FALSE(onCurrentDrive(bench, "FILENAME"));
  EXPECT_FALSE(bench.drives.exists('B', "TMPFLE"));
  EXPECT_FALSE(bench.drives.exists('B', "ABCABCAB"));
}

TEST(NameFileSort, ReverseOrderOver100RowsEndsAscendingWithStars) {
  std::vector<std::string> names;
  for (int i = 100; i >= 1; --i) names.push_back("CLIENT " + std::to_string(1000 + i));
  TestBench bench;
  prepare(bench, names);
  EXPECT_EQ(bench.run<NameFileSort>().next, "ZORPIN");
  std::vector<std::string> sorted = keys(names);
  std::reverse(sorted.begin(), sorted.end());
  EXPECT_EQ(test::namesInFile(bench.files), sorted);
  const auto lines = bench.transcript();
  const bool stars = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return !line.empty() && line.find_first_not_of('*') == std::string::npos;
  });
  EXPECT_TRUE(stars) << "a \"*\" for each reordering of the boundary list";
  EXPECT_FALSE(bench.saw(kCol15 + " --- SORTING ---"));
}

// The order test of a range of 31 rows or more runs up to the last pair of the
// table: a name file in order but for one pair at either end is sorted, not
// marked as in order.
TEST(NameFileSort, LargeRangeOutOfOrderOnlyAtOneEndIsSorted) {
  for (bool atEnd : {true, false}) {
    std::vector<std::string> names;
    for (int i = 1; i <= 60; ++i) names.push_back("CLIENT " + std::to_string(1000 + i));
    const std::vector<std::string> sorted = keys(names);
    if (atEnd) std::swap(names[58], names[59]);
    else std::swap(names[0], names[1]);
    TestBench bench;
    prepare(bench, names);
    EXPECT_EQ(bench.run<NameFileSort>().next, "ZORPIN");
    EXPECT_EQ(test::namesInFile(bench.files), sorted) << (atEnd ? "last pair" : "first pair");
  }
}

// Name files of any bytes, with last record numbers around and beyond the
// limits: the program either hands back with every live record of the old file
// (a last partial record padded with zero bytes; records wholly past its end
// are no names and are left out) written once in order, or ends with the
// failure messages and the old file as it was.
TEST(NameFileSort, NameFileOfAnyBytesIsSortedWholeOrKeptAsItWas) {
  std::mt19937 random(19850301);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int round = 0; round < 60; ++round) {
    std::string bytes(pick(0, 20) * 57 + pick(0, 56), '\0');
    for (char& c : bytes) c = static_cast<char>(pick(0, 255));
    const int last = round % 10 == 0 ? pick(-3, 0) : round % 10 == 1 ? pick(502, 32767) : pick(1, 24);
    if (bytes.size() >= 14) {
      bytes[12] = static_cast<char>(last & 0xff);
      bytes[13] = static_cast<char>((last >> 8) & 0xff);
    }
    for (int r = 2; r <= 24 && r * 57 <= static_cast<int>(bytes.size()); ++r) {
      if (pick(0, 4) == 0) bytes.replace((r - 1) * 57, 12, kDeleted);
    }
    TestBench bench;
    prepare(bench, {});
    bench.drives.write('B', "ACME.KEY", bytes);
    bench.keys.type("\r");  // the notice of missing records waits for RETURN
    const ProgramEnd end = bench.run<NameFileSort>();
    std::string padded = bytes;
    padded.resize(std::max<std::size_t>(padded.size(), 14), '\0');
    const int stored = static_cast<std::int16_t>(static_cast<std::uint8_t>(padded[12]) |
                                                 static_cast<std::uint8_t>(padded[13]) << 8);
    SCOPED_TRACE("round " + std::to_string(round) + ", last record " + std::to_string(stored));
    if (stored < 1 || stored > 501) {
      expectFailureEnd(bench, end);
      EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), bytes);
      continue;
    }
    ASSERT_EQ(end.next, "ZORPIN");
    padded.resize(std::max<std::size_t>(padded.size(), stored * 57u), '\0');
    std::vector<std::string> expected;
    for (int r = 2; r <= stored && (r - 1) * 57u < bytes.size(); ++r) {
      const std::string record = padded.substr((r - 1) * 57, 57);
      if (record.substr(0, 12) != kDeleted) expected.push_back(record);
    }
    std::stable_sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
      return keyLess(a.substr(0, 12), b.substr(0, 12));
    });
    const std::string after = bench.drives.read('B', "ACME.KEY");
    ASSERT_EQ(after.size(), (expected.size() + 1) * 57);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(after.substr(57 * (i + 1), 12), expected[i].substr(0, 12)) << "position " << i + 1;
    }
    std::vector<std::string> written;
    for (std::size_t i = 1; i <= expected.size(); ++i) written.push_back(after.substr(57 * i, 57));
    std::sort(written.begin(), written.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected) << "every live record once, unchanged";
  }
}

TEST(NameFileSort, DeletedNamesAreDroppedAndCountedOutOfTheHeader) {
  TestBench bench;
  prepare(bench, {"JONES", kDeleted, "~LAST", "ADAMS", kDeleted, "BAKER", kDeleted});
  bench.run<NameFileSort>();
  EXPECT_EQ(test::namesInFile(bench.files), keys({"ADAMS", "BAKER", "JONES", "~LAST"}));
  const std::string file = bench.drives.read('B', "ACME.KEY");
  EXPECT_EQ(file.size(), 5u * 57);
  EXPECT_EQ(file.substr(0, 16), " 5" + std::string(10, ' ') + std::string("\x05\x00S ", 4));
  NameFile names(bench.files, test::kNamePath);
  EXPECT_EQ(names.read(2).ageingRecord, test::nameRecord("ADAMS", 5).ageingRecord)
      << "records keep their links";
}

TEST(NameFileSort, OkMarkIsKeptAndNotGained) {
  for (bool ok : {true, false}) {
    TestBench bench;
    prepare(bench, {"BAKER", "ADAMS"}, 1, ok);
    bench.run<NameFileSort>();
    EXPECT_EQ(bench.drives.read('B', "ACME.KEY").substr(20, 2), ok ? "OK" : std::string(2, '\0'));
  }
}

TEST(NameFileSort, StartsTheProgramOfTheHandOffCode) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1", "ZORPIN"},  {"2", "ZORPRPT"}, {"3", "ZORPRPTP"}, {"4", "ZORPAGE"},
      {"5", "ZORPEDG"}, {"9", "ZORPIN"},  {"3.6", "ZORPAGE"}, {"-4", "ZORPIN"}};
  for (const auto& [code, program] : cases) {
    TestBench bench;
    prepare(bench, {"BAKER", "ADAMS"});
    bench.drives.write("FILENAME", "ACME\r\n" + code + "\r\n\x1a");
    EXPECT_EQ(bench.run<NameFileSort>().next, program) << "code " << code;
    EXPECT_FALSE(onCurrentDrive(bench, "FILENAME"));
  }
}

TEST(NameFileSort, NameFileWithoutNamesIsWrittenInOrderAndHandedBack) {
  TestBench bench;
  prepare(bench, {});
  bench.drives.write('B', "ACME.KEY",
                     "1" + std::string(11, ' ') + std::string("\x01\x00U ", 4) + std::string(41, '\0'));
  EXPECT_EQ(bench.run<NameFileSort>().next, "ZORPIN");
  NameFile names(bench.files, test::kNamePath);
  EXPECT_EQ(names.header().lastRecord, 1);
  EXPECT_EQ(names.header().orderFlag, 'S');
}

TEST(NameFileSort, MissingDriveFileEndsWithItsOwnMessage) {
  TestBench bench;
  writeHandOff(bench.files, HandOff{"ACME", 1});
  bench.drives.write("-", "dash");
  const ProgramEnd end = bench.run<NameFileSort>();
  EXPECT_EQ(end.next, "");
  EXPECT_NE(end.status, 0);
  EXPECT_TRUE(bench.saw(kNoDriveFile));
  EXPECT_FALSE(bench.saw(kCannotFile));
  EXPECT_TRUE(onCurrentDrive(bench, "FILENAME"));
  EXPECT_TRUE(onCurrentDrive(bench, "-"));
}

// A DISKDRVE of gigabytes without a line end is read up to the item bound and
// reported as unreadable, never read whole.
TEST(NameFileSort, HugeDriveFileEndsWithTheDriveMessage) {
  TestBench bench;
  writeHandOff(bench.files, HandOff{"ACME", 1});
  bench.drives.write("DISKDRVE", "");
  ASSERT_EQ(::truncate(bench.drives.file("DISKDRVE").c_str(), 16LL << 30), 0);  // sparse
  const ProgramEnd end = bench.run<NameFileSort>();
  EXPECT_NE(end.status, 0);
  EXPECT_TRUE(bench.saw(kNoDriveFile)) << bench.console.screen().dump();
}

TEST(NameFileSort, UnreadableHandOffDeletesTheDashFile) {
  for (const std::string& contents : {std::string(), std::string("ACME\r\n\x1a")}) {
    TestBench bench;
    prepare(bench, {"BAKER", "ADAMS"});
    const std::string before = bench.drives.read('B', "ACME.KEY");
    bench.drives.write("FILENAME", contents);
    bench.drives.write("-", "dash");
    expectFailureEnd(bench, bench.run<NameFileSort>());
    EXPECT_FALSE(onCurrentDrive(bench, "-")) << "hand-off code 0";
    EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), before);
  }
}

TEST(NameFileSort, MissingHandOffFileEndsWithTheFailureMessages) {
  TestBench bench;
  bench.drives.setDataDrive('B');
  const ProgramEnd end = bench.run<NameFileSort>();
  EXPECT_EQ(end.next, "");
  EXPECT_TRUE(bench.saw(kCannotFile));
  EXPECT_TRUE(bench.saw(kEraseQuestion));
}

TEST(NameFileSort, MissingNameFileFailsWithoutCreatingOne) {
  for (const std::string& header : {std::string("none"), std::string(57, '\0')}) {
    TestBench bench;
    prepare(bench, {}, 4);
    if (header == "none") {
      std::filesystem::remove(bench.drives.file('B', "ACME.KEY"));
    } else {
      bench.drives.write('B', "ACME.KEY", header);  // last record number 0 reads as missing
    }
    bench.drives.write("-", "dash");
    expectFailureEnd(bench, bench.run<NameFileSort>());
    EXPECT_EQ(bench.drives.exists('B', "ACME.KEY"), header != "none");
    EXPECT_TRUE(onCurrentDrive(bench, "-")) << "kept for hand-off codes of 2 and more";
  }
}

TEST(NameFileSort, NameThatIsNoPlainFileNameNeverReachesOutsideTheDrive) {
  for (const std::string& name : {std::string("../ACME"), std::string("X/ACME"),
                                  std::string(".."), std::string("AC\x01ME")}) {
    TestBench bench;
    prepare(bench, {"BAKER", "ADAMS"});
    test::writeNameFile(bench.files, {"BAKER", "ADAMS"}, false, "ACME.KEY");  // current drive
    const std::string outside = bench.drives.read("ACME.KEY");
    bench.drives.write("FILENAME", name + "\r\n1\r\n\x1a");
    expectFailureEnd(bench, bench.run<NameFileSort>());
    EXPECT_EQ(bench.drives.read("ACME.KEY"), outside) << name;
    EXPECT_FALSE(onCurrentDrive(bench, "TMPFLE")) << name;
    EXPECT_FALSE(onCurrentDrive(bench, ".KEY")) << name;
  }
}

// "N<count>" down to "N1" (formatted: GCC 12 warns falsely on a literal plus a string).
std::vector<std::string> descendingNames(int count) {
  std::vector<std::string> names;
  for (int i = count; i >= 1; --i) {
    char name[16];
    std::snprintf(name, sizeof name, "N%d", i);
    names.push_back(name);
  }
  return names;
}

TEST(NameFileSort, MoreThan500NameRecordsAreRefused) {
  const std::vector<std::string> names = descendingNames(501);
  TestBench bench;
  prepare(bench, names, 4);
  const std::string before = bench.drives.read('B', "ACME.KEY");
  expectFailureEnd(bench, bench.run<NameFileSort>());
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), before);
}

TEST(NameFileSort, LeftoversOfAnEarlierRewriteBlockNothing) {
  TestBench bench;
  prepare(bench, {"BAKER", "ADAMS"}, 4);
  bench.drives.write('B', "ABCABCAB", "left over");
  bench.drives.write('B', "TMPFLE", "left over");
  EXPECT_EQ(bench.run<NameFileSort>().next, "ZORPAGE");
  EXPECT_EQ(test::namesInFile(bench.files), keys({"ADAMS", "BAKER"}));
  EXPECT_EQ(bench.drives.read('B', "ABCABCAB"), "left over");
  EXPECT_EQ(bench.drives.read('B', "TMPFLE"), "left over");
}

// A header counting 500 records over a file of 6 names: the 6 are written,
// and the operator is told how many were missing before the hand-back.
TEST(NameFileSort, ShortNameFileIsWrittenWithTheNamesThereAndTheMissingCounted) {
  TestBench bench;
  prepare(bench, {"FOX", "BAKER", "EVANS", "ADAMS", "DAVIS", "CLARK"});
  {
    NameFile names(bench.files, test::kNamePath);
    NameHeader header = names.readHeader();
    header.lastRecord = 500;
    names.writeHeader(header);
  }
  bench.keys.type("\r");
  EXPECT_EQ(bench.run<NameFileSort>().next, "ZORPIN");
  EXPECT_EQ(test::namesInFile(bench.files),
            keys({"ADAMS", "BAKER", "CLARK", "DAVIS", "EVANS", "FOX"}));
  EXPECT_TRUE(bench.saw("              *** THE NAME FILE WAS SHORT: 493 NAME RECORDS WERE MISSING ***"));
  EXPECT_EQ(bench.keys.left(), 0u) << "the notice waits for RETURN";
}

// Another program has the practice open: the sort tells so and ends with its
// failure lines, the name file and FILENAME untouched for a later run.
TEST(NameFileSort, PracticeInUseIsNotSorted) {
  TestBench bench;
  prepare(bench, {"BAKER", "ADAMS"}, 4);
  const std::string before = bench.drives.read('B', "ACME.KEY");
  PracticeLock other;
  ASSERT_TRUE(other.takePractice(*bench.posix, "B", "ACME"));
  expectFailureEnd(bench, bench.run<NameFileSort>());
  EXPECT_TRUE(bench.saw(std::string(14, ' ') + kPracticeInUseNotice));
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), before);
}

TEST(NameFileSort, FullDiskWhileWritingKeepsTheOldNameFile) {
  TestBench bench;
  prepare(bench, {"BAKER", "ADAMS", "CLARK"}, 4);
  const std::string before = bench.drives.read('B', "ACME.KEY");
  bench.files.diskFullAfter(2 * kNameRecordLength);  // the new file is cut short
  expectFailureEnd(bench, bench.run<NameFileSort>());
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), before);
}

// Records the reads of the name file, the writes and flushes of the new file
// and the renames, in order.
class FileOperationLog : public test::FaultFileSystem {
 public:
  using FaultFileSystem::FaultFileSystem;
  FileHandle open(const std::string& path, OpenMode mode) override {
    FileHandle handle = FaultFileSystem::open(path, mode);
    paths_[handle] = path;
    return handle;
  }
  std::size_t read(FileHandle h, std::uint64_t off, std::uint8_t* buf, std::size_t n) override {
    log.push_back("read " + paths_[h] + " " + std::to_string(n));
    return FaultFileSystem::read(h, off, buf, n);
  }
  void write(FileHandle h, std::uint64_t off, const std::uint8_t* data, std::size_t n) override {
    log.push_back("write " + paths_[h] + " " + std::to_string(n));
    FaultFileSystem::write(h, off, data, n);
  }
  void sync(FileHandle h) override {
    log.push_back("sync " + paths_[h]);
    FaultFileSystem::sync(h);
  }
  void rename(const std::string& from, const std::string& to) override {
    log.push_back("rename " + from + " " + to);
    FaultFileSystem::rename(from, to);
  }
  Replacement beginReplacement(const std::string& path) override {
    Replacement replacement = FaultFileSystem::beginReplacement(path);
    paths_[replacement.handle] = "new " + path;
    return replacement;
  }
  void finishReplacement(const std::string& path, const std::string& tag) override {
    log.push_back("put in place " + path);
    FaultFileSystem::finishReplacement(path, tag);
  }
  std::vector<std::string> log;

 private:
  std::map<FileHandle, std::string> paths_;
};

// 500 names: the header and one read of every name record, one write of the
// whole new file, flushed to disk before it takes the name file's name in one rename.
TEST(NameFileSort, ReadsTheNamesInOnePassAndWritesTheNewFileInOneWrite) {
  const std::vector<std::string> names = descendingNames(500);
  TestBench bench;
  prepare(bench, names, 4);
  FileOperationLog files(*bench.posix);
  Platform platform{bench.console, files, bench.printer, bench.launcher, {}};
  try {
    NameFileSort(platform).run();
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.next, "ZORPAGE");
  }
  std::vector<std::string> nameFile;
  for (const std::string& entry : files.log)
    if (entry.find("ACME.KEY") != std::string::npos) nameFile.push_back(entry);
  const std::string header = std::to_string(kNameRecordLength);
  EXPECT_EQ(nameFile, (std::vector<std::string>{
                          "read B:ACME.KEY " + header,  // on opening
                          "read B:ACME.KEY " + header,  // the header read again with the names
                          "read B:ACME.KEY " + std::to_string(500 * kNameRecordLength),
                          "write new B:ACME.KEY " + std::to_string(501 * kNameRecordLength),
                          "sync new B:ACME.KEY",
                          "put in place B:ACME.KEY",
                      }));
  std::vector<std::string> sorted = keys(names);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(test::namesInFile(bench.files), sorted);
}

// Each file operation failing in turn: the program's failure message and
// an end with a failing status; the name file old or new, never half written.
TEST(NameFileSort, EveryFailingOperationKeepsTheNameFileOldOrNew) {
  test::FaultScenario scenario;
  scenario.prepare = [](TestBench& bench) {
    prepare(bench, {"BAKER", "ADAMS", "CLARK"}, 4);
    bench.drives.write("-", "dash");
  };
  scenario.run = test::runs<NameFileSort>();
  scenario.reaction = {kCannotFile, std::nullopt};
  scenario.end = ProgramEnd{"ZORPAGE", 0};
  scenario.ownCheck = {"-"};  // the hand-off's mark, deleted with a hand-off that cannot be read
  scenario.reactionTo = [](const test::FaultRun& run) -> std::optional<test::Reaction> {
    if (run.on("DISKDRVE")) return test::Reaction{kNoDriveFile, std::nullopt};
    return std::nullopt;
  };
  scenario.check = [](TestBench& bench, const test::FaultRun& run) {
    if (!run.failed) {
      EXPECT_EQ(test::namesInFile(bench.files), keys({"ADAMS", "BAKER", "CLARK"}));
    } else if (!bench.saw(kNewFileWritten)) {
      EXPECT_EQ(run.end.next, "") << "a failed sort starts no program";
      EXPECT_NE(run.end.status, 0);
    }
  };
  EXPECT_GT(test::failEachOperationInTurn(scenario), 6);
}

TEST(NameFileSort, FailedRenameKeepsTheOldNameFile) {
  TestBench bench;
  prepare(bench, {"BAKER", "ADAMS"}, 4);
  const std::string before = bench.drives.read('B', "ACME.KEY");
  bench.files.failRename(err::kWriteProtect);
  expectFailureEnd(bench, bench.run<NameFileSort>());
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), before);
}

TEST(NameFileSort, MissingProgramKeepsFileNameAndTheSortedFile) {
  TestBench bench;
  prepare(bench, {"BAKER", "ADAMS"}, 4);
  bench.launcher.programs.erase("ZORPAGE");
  bench.drives.write("-", "dash");
  expectFailureEnd(bench, bench.run<NameFileSort>(), true);
  EXPECT_EQ(test::namesInFile(bench.files), keys({"ADAMS", "BAKER"}));
  EXPECT_TRUE(onCurrentDrive(bench, "-"));
}

// ZORPSORT: the file "-" on the failure path goes by the rounded hand-off code
// (below 2 deleted, 2 and up kept), and a failure while the failure path runs
// ends the program with the code's text, nothing started, FILENAME kept.


// A hand-off whose name file is missing, so that the second trap runs.
void prepareMissingNameFile(test::TestBench& bench, const std::string& code) {
  bench.drives.setDataDrive('B');
  bench.drives.write("FILENAME", "ACME\r\n" + code + "\r\n\x1a");
}

TEST(NameFileSortFailurePath, TheDashFileGoesOnlyForRoundedCodesBelowTwo) {
  struct Case {
    const char* code;
    bool deleted;
  };
  for (Case c : {Case{"1", true}, Case{"1.4", true}, Case{"-4", true}, Case{"0", true},
                 Case{"2", false}, Case{"1.6", false}, Case{"4", false}, Case{"9", false}}) {
    SCOPED_TRACE(c.code);
    test::TestBench bench;
    prepareMissingNameFile(bench, c.code);
    bench.drives.write("-", "dash");
    const ProgramEnd end = bench.run<NameFileSort>();
    EXPECT_EQ(end.next, "");
    EXPECT_TRUE(bench.saw(kCannotFile));
    EXPECT_EQ(std::filesystem::exists(bench.drives.file("-")), !c.deleted);
    EXPECT_TRUE(std::filesystem::exists(bench.drives.file("FILENAME")));
    EXPECT_FALSE(bench.drives.exists('B', "ACME.KEY")) << "a missing name file is not created";
  }
}

TEST(NameFileSortFailurePath, AFailureOnTheFailurePathEndsWithTheCodesText) {
  test::TestBench bench;
  prepareMissingNameFile(bench, "1");
  // A "-" that cannot be deleted: a folder that holds a file.
  std::filesystem::create_directory(bench.drives.file("-"));
  std::ofstream(bench.drives.file("-") / "KEEP") << "kept";
  const ProgramEnd end = bench.run<NameFileSort>();
  EXPECT_EQ(end.next, "");
  EXPECT_NE(end.status, 0);
  EXPECT_FALSE(bench.saw(kCannotFile)) << "the failure inside the trap is not caught again";
  EXPECT_NE(bench.console.screen().dump().find(" in "), std::string::npos)
      << bench.console.screen().dump();
  EXPECT_TRUE(std::filesystem::exists(bench.drives.file("FILENAME")));
  EXPECT_TRUE(std::filesystem::exists(bench.drives.file("-") / "KEEP"));
}

// ZORPSORT: an empty DISKDRVE is read as missing, with the first trap's
// message alone; FILENAME names the practice by its whole first line.

TEST(NameFileSortDriveAndHandOff, EmptyDriveFileEndsWithTheDriveMessageAlone) {
  test::TestBench bench;
  bench.drives.setDataDrive('B');
  test::writeNameFile(bench.files, {"BAKER", "ADAMS"});
  const std::string before = bench.drives.read('B', "ACME.KEY");
  writeHandOff(bench.files, HandOff{"ACME", 1});
  bench.drives.write("DISKDRVE", "");
  bench.drives.write("-", "dash");
  const ProgramEnd end = bench.run<NameFileSort>();
  EXPECT_EQ(end.next, "");
  EXPECT_NE(end.status, 0);
  EXPECT_EQ(bench.console.screen().trimmedRow(1),
            std::string(14, ' ') + "*** Your File DISKDRVE Not Found On This Disk! ***");
  EXPECT_EQ(bench.console.screen().trimmedRow(2), "");
  EXPECT_TRUE(std::filesystem::exists(bench.drives.file("FILENAME")));
  EXPECT_TRUE(std::filesystem::exists(bench.drives.file("-"))) << "only the second trap deletes it";
  EXPECT_EQ(bench.drives.read('B', "ACME.KEY"), before);
}

// ZORPIN takes any billing code file name of up to 7 characters without a
// period, a comma or a trailing blank included, and writes it as the first line
// of FILENAME: the sort must take that practice, not one named by part of it.
TEST(NameFileSortDriveAndHandOff, HandOffNameIsTheWholeFirstLine) {
  for (const std::string name : {"A,B", "AB "}) {
    test::TestBench bench;
    bench.drives.setDataDrive('B');
    test::writeNameFile(bench.files, {"BAKER", "ADAMS"}, false, "B:" + name + ".KEY");
    const std::string other = name.substr(0, 1) + (name == "AB " ? "B" : "");
    test::writeNameFile(bench.files, {"BAKER", "ADAMS"}, false, "B:" + other + ".KEY");
    const std::string untouched = bench.drives.read('B', other + ".KEY");
    writeHandOff(bench.files, HandOff{name, 4});
    EXPECT_EQ(bench.run<NameFileSort>().next, "ZORPAGE") << "[" << name << "]";
    EXPECT_EQ(test::namesInFile(bench.files, "B:" + name + ".KEY"),
              (std::vector<std::string>{billingKey("ADAMS"), billingKey("BAKER")}))
        << "[" << name << "]";
    EXPECT_EQ(bench.drives.read('B', other + ".KEY"), untouched) << "[" << name << "]";
  }
}

}  // namespace
}  // namespace zorp
