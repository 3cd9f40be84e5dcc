// The test bench that every scenario test relies on: its transcript and keys.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/test_support.h"

namespace zorp {
namespace {

using test::TestBench;

// Checks the bench itself, so that a scenario test can rely on what it reports. Keys are typed
// before run, which builds a program on the bench's platform and returns how it ended as a
// ProgramEnd. The transcript is compared by whole lines, and holds lines that have left the screen
// as well as the one not yet ended. The last test covers the temporary drive folders.
long count(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

TEST(TestBench, TranscriptCountsEachShownLineOnce) {
  TestBench bench;
  bench.console.print("SAME");
  bench.console.print("SAME");
  bench.console.print("OTHER");
  bench.console.print("TYPING", Sep::kNone);  // not yet ended
  const auto lines = bench.transcript();
  EXPECT_EQ(count(lines, "SAME"), 2);
  EXPECT_EQ(count(lines, "OTHER"), 1);
  EXPECT_EQ(count(lines, "TYPING"), 1);
  EXPECT_EQ(lines.back(), "TYPING");
  EXPECT_TRUE(bench.saw("TYPING"));
  // saw wants the whole line, so the beginning of one is not enough.
  EXPECT_FALSE(bench.saw("TYP"));
}

TEST(TestBench, TranscriptKeepsLinesScrolledOrClearedAway) {
  TestBench bench;
  // Scrolling and clearing are the two ways off the screen tried here; a line must be kept once,
  // neither lost nor doubled.
  for (int i = 1; i <= 30; ++i) bench.console.print("LINE " + std::to_string(i));
  bench.console.clear();
  bench.console.print("AFTER");
  const auto lines = bench.transcript();
  EXPECT_EQ(count(lines, "LINE 1"), 1);
  EXPECT_EQ(count(lines, "LINE 30"), 1);
  EXPECT_EQ(count(lines, "AFTER"), 1);
}

TEST(TestBench, RowOverwrittenInPlaceIsShown) {
  TestBench bench;
  bench.console.print("FIRST");
  // Back at the first cell, XY covers only FI, so the row reads XYRST while the finished FIRST
  // stays in the transcript.
  bench.console.locate(1, 1);
  bench.console.print("XY", Sep::kNone);
  EXPECT_TRUE(bench.saw("FIRST"));
  EXPECT_TRUE(bench.saw("XYRST"));
}

TEST(TestBench, ScriptUsedUpEndsTheRun) {
  struct Reader {
    explicit Reader(Platform& platform) : console(platform.console) {}
    // The loop has no way out of its own, so only the script running dry can end this run.
    int run() { for (;;) console.readKey(); }
    Console& console;
  };
  TestBench bench;
  bench.keys.type("AB\r");
  EXPECT_EQ(bench.keys.left(), 3u);
  ProgramEnd end = bench.run<Reader>();
  EXPECT_EQ(end.next, "<script used up>");
  EXPECT_EQ(end.status, -1);
  EXPECT_EQ(bench.keys.left(), 0u);
}

TEST(TestBench, ProgramEndIsReturned) {
  struct Starter {
    explicit Starter(Platform& platform) : launcher(platform.launcher) {}
    // No return value is needed because startProgram does not come back: it ends the run with the
    // program's name, or with a Failure if the launcher lacks that program.
    int run() { startProgram(launcher, "ZORPSORT"); }
    Launcher& launcher;
  };
  TestBench bench;
  EXPECT_EQ(bench.run<Starter>().next, "ZORPSORT");
  bench.launcher.programs.erase("ZORPSORT");
  EXPECT_THROW(bench.run<Starter>(), Failure);
}

TEST(TempDriveRoot, FilesOnDrivesAndTheCurrentDrive) {
  // Declared outside the block so that the path outlives the drives, whose destructor must remove
  // the folder.
  std::filesystem::path root;
  {
    test::TempDriveRoot drives;
    root = drives.root();
    EXPECT_TRUE(std::filesystem::is_directory(root / "A"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "B"));
    // The explicit length 3 keeps the zero byte and the b after it.
    drives.write('C', "X.KEY", std::string("a\0b", 3));
    EXPECT_EQ(drives.read('C', "X.KEY"), std::string("a\0b", 3));
    EXPECT_TRUE(drives.exists('C', "X.KEY"));
    // A missing file reads as empty, so only exists can tell it from an empty one.
    EXPECT_EQ(drives.read('C', "NONE"), "");
    drives.setDataDrive('D');
    EXPECT_EQ(drives.read("DISKDRVE"), "D\r\n\x1a");
  }
  EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
}  // namespace zorp
