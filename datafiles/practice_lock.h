#pragma once
// One program per practice at a time. A program holds the lock of a practice
// (its billing code file name on its drive) from opening the practice's files
// until it ends or starts another program; a second program asking for the
// same practice is told that it is in use. The lock is an advisory lock of the
// operating system on a lock file ("ACME.LCK" on the data drive): it never
// outlives the process that holds it, so a killed program blocks nobody.
//
// How a program takes and releases it:
//   PracticeLock lock_;                       // a member of the program's class
//   ...the name prompt has given name_...
//   if (!lock_.takePractice(platform_.files, drive_, name_)) {
//     console_.at15(kPracticeInUseNotice);    // and ask for the name again
//   }
// takePractice releases a practice held before; release() (or the lock's
// destruction, or the program ending or starting another) releases it.
// Taking a practice also finishes a save of its files that a stop left half done.

#include <string>

#include "frame/filesystem.h"

namespace zorp {

constexpr const char* kPracticeLockSuffix = ".LCK";
constexpr const char* kBillFileLockSuffix = ".BLK";

class PracticeLock {
 public:
  PracticeLock() = default;
  PracticeLock(const PracticeLock&) = delete;
  PracticeLock& operator=(const PracticeLock&) = delete;
  ~PracticeLock() { release(); }

  // Takes the practice `name` on `drive`, then finishes its half-done joint
  // saves (rate file and code table; report headings and assignments; the
  // ageing and name files of a compaction or a posting; the ledger card
  // heading and summary files). False when another program (or another lock
  // in this one) holds it. A lock file that cannot be made on a drive not ready or under a
  // bad name holds nothing and gives true: the practice's own files then
  // report the failure. Other failures (the lock file's I/O, the finishing of
  // a save) are thrown.
  bool takePractice(FileSystem& fs, const std::string& drive, const std::string& name);
  // The same for one bill file and its narrative file ("B:JAN84"), for a
  // program that works on bill files without a practice name (the merge).
  bool takeBillFile(FileSystem& fs, const std::string& designation);
  void release();
  bool held() const { return handle_ >= 0; }

 private:
  bool take(FileSystem& fs, const std::string& lockPath);
  FileSystem* fs_ = nullptr;
  FileHandle handle_ = -1;
};

// Finishes the joint saves of practice `name` on `drive` that a stop left
// half done, or that a failure left to their journals (taking the practice
// does it first). A program that goes on with the practice after a failed
// save calls it before it reads those files again. Throws when one fails.
void finishPracticeSaves(FileSystem& fs, const std::string& drive, const std::string& name);

// The lock file of a practice and of a bill file.
std::string practiceLockPath(const std::string& drive, const std::string& name);
std::string billFileLockPath(const std::string& designation);

}  // namespace zorp
