/*
 * Checks the lowest file layer: splitting "B:NAME" paths, turning errno values into the suite's
 * error codes, and the POSIX file system that maps drive letters to folders. A drive is a
 * subfolder named by its letter, and a name without a drive lies in the current folder. Most cases
 * prepare the disk through TempDriveRoot, act through the FileSystem interface, and look at the
 * real folder afterwards. Handles come from open and are valid until close. Some cases rely on
 * Linux: its device files, its /sys tree and its permission bits.
 */
#include "frame/filesystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "frame/errors.h"
#include "tests/support/test_support.h"
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "frame/files.h"
#include "frame/numbers.h"

namespace zorp {
namespace {

using test::failureCode;

using test::TempDriveRoot;


// Both folders given to the file system are the same temporary root, so files without a drive lie
// beside the drive folders. The root must be declared first because it is passed on here.
class FileSystemTest : public ::testing::Test {
 protected:
  TempDriveRoot drives;
  std::unique_ptr<FileSystem> fs =
      makePosixFileSystem(drives.root().string(), drives.root().string());
};

TEST(SplitPath, DriveAndName) {
  SplitPath b = splitPath("B:ACME.KEY");
  EXPECT_EQ(b.drive, 'B');
  EXPECT_EQ(b.name, "ACME.KEY");
  // A lower-case drive letter is accepted and comes back in upper case.
  EXPECT_EQ(splitPath("l:jan84.bil").drive, 'L');
  SplitPath bare = splitPath("DISKDRVE");
  // Zero stands for a path that names no drive, which differs from naming the current one.
  EXPECT_EQ(bare.drive, 0);
  EXPECT_EQ(bare.name, "DISKDRVE");
}

TEST(SplitPath, NamesThatAreNotPlainAreBadFileNames) {
  // These are empty and dot names, both kinds of slash, stray colons, a drive that is no letter,
  // control characters, and a name too long for the disk. The explicit length 7 keeps the zero
  // byte in the string; without it the string would end at "B:AC", a plain name.
  const std::string bad[] = {"",          "B:",         ".",        "..",     "B:..",
                             "B:.",       "B:../ACME",  "B:A/B",    "A\\B",   "B:A\\B",
                             "B:X:Y",     "1:ACME",     ":ACME.CDE", "B:/etc/passwd",
                             std::string("B:AC\0ME", 7), "B:AC\x01ME", "B:ACME\x7f",
                             "B:AC\nME",  std::string(300, 'A')};
  for (const std::string& path : bad) {
    EXPECT_EQ(failureCode([&] { splitPath(path); }), err::kBadFileName) << path;
  }
}

TEST(ErrnoMapping, SuiteCodes) {
  struct Case { int errnoValue; int code; };
  // Several errno values share a code: a full disk and a used-up quota are both 61, and the three
  // kinds of refused access are all 70. The codes are literal numbers, so the table also fixes
  // their values.
  const Case cases[] = {{ENOENT, 53}, {EEXIST, 58}, {ENOSPC, 61}, {EDQUOT, 61}, {EACCES, 70},
                        {EROFS, 70},  {EPERM, 70},  {ENAMETOOLONG, 64}, {ENOTDIR, 71},
                        {ENXIO, 71},  {EIO, 57},    {EMFILE, 67}, {EBUSY, 57}};
  for (const Case& c : cases) EXPECT_EQ(errorCodeOfErrno(c.errnoValue), c.code) << c.errnoValue;
}

TEST_F(FileSystemTest, BadNamesNeverReachTheDisk) {
  const std::string paths[] = {"B:../ESCAPE", "B:..", "B:A/B", std::string("B:A\0", 4)};
  for (const std::string& path : paths) {
    EXPECT_EQ(failureCode([&] { fs->open(path, OpenMode::kRandom); }), 64) << path;
    EXPECT_EQ(failureCode([&] { fs->open(path, OpenMode::kOutput); }), 64) << path;
    EXPECT_EQ(failureCode([&] { fs->remove(path); }), 64) << path;
    EXPECT_EQ(failureCode([&] { fs->exists(path); }), 64) << path;
    // B:X does not exist, yet the code is 64 and not 53: the new name is checked before the old
    // file is looked for.
    EXPECT_EQ(failureCode([&] { fs->rename("B:X", path); }), 64) << path;
  }
  // "B:../ESCAPE" would have landed here, one level above the folder of drive B.
  EXPECT_FALSE(std::filesystem::exists(drives.root() / "ESCAPE"));
}

TEST_F(FileSystemTest, DriveNotReady) {
  // C has no folder; M is no drive of the suite.
  for (std::string path : {"C:ACME.KEY", "M:ACME.KEY"}) {
    EXPECT_EQ(failureCode([&] { fs->open(path, OpenMode::kRandom); }), 71) << path;
    EXPECT_EQ(failureCode([&] { fs->open(path, OpenMode::kInput); }), 71) << path;
    EXPECT_EQ(failureCode([&] { fs->exists(path); }), 71) << path;
    EXPECT_EQ(failureCode([&] { fs->remove(path); }), 71) << path;
  }
  EXPECT_EQ(failureCode([&] { fs->list('C', ".KEY"); }), 71);
  // A failed open must not create the drive folder, or the drive would seem ready from then on.
  EXPECT_FALSE(std::filesystem::exists(drives.root() / "C"));
  // Now a plain file stands where the folder of drive C would be; this too counts as a drive that
  // is not ready.
  drives.write("C", "not a folder");
  EXPECT_EQ(failureCode([&] { fs->open("C:ACME.KEY", OpenMode::kOutput); }), 71);
}

TEST_F(FileSystemTest, OpenModes) {
  EXPECT_EQ(failureCode([&] { fs->open("B:NONE.KEY", OpenMode::kInput); }), 53);
  // Opening for input does not create the file, unlike kRandom and kOutput below.
  EXPECT_FALSE(drives.exists('B', "NONE.KEY"));

  FileHandle h = fs->open("B:NEW.KEY", OpenMode::kRandom);
  EXPECT_TRUE(fs->createdByOpen(h));
  const std::uint8_t data[] = {1, 2, 3};
  // Writing 3 bytes at offset 10 of an empty file leaves a gap of ten zero bytes and a size of 13.
  fs->write(h, 10, data, 3);
  EXPECT_EQ(fs->size(h), 13u);
  // The buffer is filled with 9 so that the zero checked below can only come from the read.
  std::uint8_t back[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  // Eight bytes are asked for at offset 9, but only offsets 9 to 12 exist. The short count of 4 is
  // returned and is no failure.
  EXPECT_EQ(fs->read(h, 9, back, 8), 4u);
  EXPECT_EQ(back[0], 0);
  EXPECT_EQ(back[1], 1);
  fs->sync(h);
  fs->close(h);
  fs->close(h);  // unknown handles are ignored

  h = fs->open("B:NEW.KEY", OpenMode::kRandom);
  EXPECT_FALSE(fs->createdByOpen(h));
  fs->close(h);
  h = fs->open("B:NEW.KEY", OpenMode::kOutput);
  // kOutput empties the file but did not create it, so createdByOpen stays false here.
  EXPECT_FALSE(fs->createdByOpen(h));
  EXPECT_EQ(fs->size(h), 0u);
  fs->close(h);
  h = fs->open("B:NEW.KEY", OpenMode::kRandom);
  EXPECT_TRUE(fs->createdByOpen(h));  // found with no bytes
  fs->close(h);
  // Closing twice is harmless, but any use of a closed handle, such as size, is a failure.
  EXPECT_EQ(failureCode([&] { fs->size(h); }), err::kBadFileNumber);
}

TEST_F(FileSystemTest, CurrentDriveIsTheCurrentFolder) {
  drives.write("DISKDRVE", "B\r\n\x1a");
  EXPECT_TRUE(fs->exists("DISKDRVE"));
  EXPECT_FALSE(fs->exists("B:DISKDRVE"));
}

TEST_F(FileSystemTest, DeleteAndRename) {
  EXPECT_EQ(failureCode([&] { fs->remove("B:GONE.BIL"); }), 53);
  EXPECT_EQ(failureCode([&] { fs->rename("B:GONE.BIL", "B:NEW.BIL"); }), 53);
  drives.write('B', "OLD.BIL", "old");
  drives.write('B', "TAKEN.BIL", "taken");
  // The POSIX rename call would silently replace the target, so rename has to refuse a taken name
  // itself. Replacing on purpose is what replace is for.
  EXPECT_EQ(failureCode([&] { fs->rename("B:OLD.BIL", "B:TAKEN.BIL"); }), 58);
  EXPECT_EQ(drives.read('B', "TAKEN.BIL"), "taken");
  fs->rename("B:OLD.BIL", "B:NEW.BIL");
  EXPECT_FALSE(drives.exists('B', "OLD.BIL"));
  EXPECT_EQ(drives.read('B', "NEW.BIL"), "old");
  fs->replace("B:NEW.BIL", "B:TAKEN.BIL");
  EXPECT_EQ(drives.read('B', "TAKEN.BIL"), "old");
  // The first replace moved NEW.BIL away, so the source is now missing.
  EXPECT_EQ(failureCode([&] { fs->replace("B:NEW.BIL", "B:TAKEN.BIL"); }), 53);
  fs->remove("B:TAKEN.BIL");
  EXPECT_FALSE(drives.exists('B', "TAKEN.BIL"));
}

TEST_F(FileSystemTest, LetterCaseFallback) {
  drives.write('B', "acme.key", "lower");
  EXPECT_TRUE(fs->exists("B:ACME.KEY"));
  // kRandom creates a file that it cannot find, so without the fallback this open would make a
  // second, empty ACME.KEY and read 0 bytes.
  FileHandle h = fs->open("B:ACME.KEY", OpenMode::kRandom);
  std::uint8_t buffer[5];
  EXPECT_EQ(fs->read(h, 0, buffer, 5), 5u);
  fs->close(h);
  EXPECT_FALSE(drives.exists('B', "ACME.KEY"));  // no second file beside it
  // With the source missing and the target taken in another letter case, the missing source is
  // reported first.
  EXPECT_EQ(failureCode([&] { fs->rename("B:X", "B:Acme.Key"); }), 53);
  drives.write('B', "X", "x");
  // A target that differs only in letter case counts as taken.
  EXPECT_EQ(failureCode([&] { fs->rename("B:X", "B:Acme.Key"); }), 58);
  fs->remove("B:ACME.KEY");
  EXPECT_FALSE(drives.exists('B', "acme.key"));
}

TEST_F(FileSystemTest, ListsTheFilesOfASuffixSorted) {
  // "KEY" lacks the dot and "X.KEY~" ends differently, so neither matches the suffix. The folder
  // DIR.KEY made below matches by name but is no file.
  for (const char* name : {"ZED.KEY", "ACME.KEY", "mid.key", "ACME.ADD", "KEY", "X.KEY~"}) {
    drives.write('B', name, "");
  }
  std::filesystem::create_directory(drives.drive('B') / "DIR.KEY");
  // The order is by character code, so "mid.key" comes after "ZED.KEY". The suffix ignores letter
  // case, but the names keep theirs.
  EXPECT_EQ(fs->list('B', ".KEY"), (std::vector<std::string>{"ACME.KEY", "ZED.KEY", "mid.key"}));
  EXPECT_EQ(fs->list('B', ".add"), (std::vector<std::string>{"ACME.ADD"}));
  // Drive A has a folder without files, which gives an empty list rather than a drive failure.
  EXPECT_TRUE(fs->list('A', ".KEY").empty());
  EXPECT_EQ(fs->list('b', ".ADD"), (std::vector<std::string>{"ACME.ADD"}));
}

TEST_F(FileSystemTest, FullDiskIsDiskFull) {
  // Linux lets /dev/full be opened but fails each write to it with ENOSPC, so a full disk is
  // tested without filling one.
  std::filesystem::create_symlink("/dev/full", drives.drive('B') / "FULL.LST");
  FileHandle h = fs->open("B:FULL.LST", OpenMode::kOutput);
  const std::uint8_t data[] = {'A'};
  EXPECT_EQ(failureCode([&] { fs->write(h, 0, data, 1); }), 61);
  fs->close(h);
}

TEST_F(FileSystemTest, ReadOnlyFileIsWriteProtect) {
  drives.write('B', "LOCKED.KEY", "data");
  std::filesystem::path locked = drives.file('B', "LOCKED.KEY");
  ::chmod(locked.c_str(), 0444);
  // A privileged user can open the file for writing despite mode 0444. This probe finds that out,
  // as the expectations below would then fail for no fault of the code.
  int probe = ::open(locked.c_str(), O_RDWR);
  if (probe >= 0) {
    // Permission bits do not hold back this user: use a file no one may write.
    ::close(probe);
    std::filesystem::remove(locked);
    const char* guarded = "/sys/kernel/notes";
    probe = ::open(guarded, O_RDWR);
    // errno is read only when the open has failed, so it belongs to that call. It must be EACCES,
    // since another cause would map to a code other than 70.
    if (probe >= 0 || errno != EACCES) {
      if (probe >= 0) ::close(probe);
      GTEST_SKIP() << "no write-protected file available to this user";
    }
    std::filesystem::create_symlink(guarded, locked);
  }
  EXPECT_EQ(failureCode([&] { fs->open("B:LOCKED.KEY", OpenMode::kRandom); }), 70);
  EXPECT_EQ(failureCode([&] { fs->open("B:LOCKED.KEY", OpenMode::kOutput); }), 70);
}

TEST(DefaultFileSystem, DrivesUnderZorpDrivesAndTheWorkingFolder) {
  TempDriveRoot drives;
  TempDriveRoot work;
  std::filesystem::path before = std::filesystem::current_path();
  // The working folder belongs to the whole process, so it is saved before and put back as soon as
  // both file systems are made.
  std::filesystem::current_path(work.root());
  ::setenv("ZORP_DRIVES", drives.root().c_str(), 1);
  auto fs = makeDefaultFileSystem();
  ::unsetenv("ZORP_DRIVES");
  // With the variable gone, the drives lie under the working folder, so A:LOCAL ends up in work.
  auto local = makeDefaultFileSystem();
  std::filesystem::current_path(before);
  // The working folder has been restored by now, yet HERE still lands in work: the folder is fixed
  // when the file system is made, not at each open.
  fs->close(fs->open("B:ON.B", OpenMode::kOutput));
  fs->close(fs->open("HERE", OpenMode::kOutput));
  local->close(local->open("A:LOCAL", OpenMode::kOutput));
  EXPECT_TRUE(drives.exists('B', "ON.B"));
  EXPECT_TRUE(std::filesystem::exists(work.root() / "HERE"));
  EXPECT_TRUE(work.exists('A', "LOCAL"));
}

// Damaged-disk errors and drives pointed elsewhere by a symbolic link.

TEST(DamagedDisk, CorruptionErrorsAreMediaErrors) {
  EXPECT_EQ(errorCodeOfErrno(EUCLEAN), err::kMediaError);  // structure needs cleaning
  EXPECT_EQ(errorCodeOfErrno(EBADMSG), err::kMediaError);  // bad checksum
  EXPECT_EQ(errorCodeOfErrno(EIO), err::kDeviceIo);
}

TEST(LinkedDrive, DriveFolderThatIsASymbolicLink) {
  test::TempDriveRoot drives;
  test::TempDriveRoot elsewhere;
  // Drive C has no folder of its own in a new root, so the name is free for a link to another
  // root's drive A.
  std::filesystem::create_directory_symlink(elsewhere.drive('A'), drives.root() / "C");
  auto fs = makePosixFileSystem(drives.root().string(), drives.root().string());
  rewriteTextFile(*fs, "C:ACME.LST", [](TextWriter& out) { out.print("ONE"); });
  fs->rename("C:ACME.LST", "C:ACME.HED");
  EXPECT_EQ(fs->list('C', ".HED"), std::vector<std::string>{"ACME.HED"});
  EXPECT_EQ(elsewhere.read('A', "ACME.HED"), "ONE\r\n\x1a");
  // The rewrite and the rename worked inside the linked folder and left the link itself in place.
  EXPECT_TRUE(std::filesystem::is_symlink(drives.root() / "C"));
}

}  // namespace
}  // namespace zorp
