#include "datafiles/practice_lock.h"

#include <utility>

#include "datafiles/ageing_and_names.h"
#include "datafiles/code_table.h"
#include "datafiles/ledger_files.h"
#include "datafiles/report_headings.h"
#include "frame/drive.h"
#include "frame/files.h"

namespace zorp {

std::string practiceLockPath(const std::string& drive, const std::string& name) {
  return dataPath(drive, name, kPracticeLockSuffix);
}

std::string billFileLockPath(const std::string& designation) {
  return designation + kBillFileLockSuffix;
}

bool PracticeLock::take(FileSystem& fs, const std::string& lockPath) {
  release();
  FileHandle handle = -1;
  try {
    handle = fs.tryLock(lockPath);
  } catch (const Failure& failure) {
    // A drive not ready or a name that is no file name: nothing can be opened
    // there, and the program's own open reports it. Other failures are reported.
    if (failure.code() == err::kDiskNotReady || failure.code() == err::kBadFileName) return true;
    throw;
  }
  if (handle < 0) return false;
  fs_ = &fs;
  handle_ = handle;
  return true;
}

bool PracticeLock::takePractice(FileSystem& fs, const std::string& drive,
                                const std::string& name) {
  if (!take(fs, practiceLockPath(drive, name))) return false;
  if (held()) finishPracticeSaves(fs, drive, name);
  return true;
}

void finishPracticeSaves(FileSystem& fs, const std::string& drive, const std::string& name) {
  finishJointRewrite(fs, codeTableJournalPath(drive, name));
  finishJointRewrite(fs, reportHeadingsJournalPath(dataPath(drive, name, kHeadingsSuffix)));
  finishAgeingAndNames(fs, drive, name);
  finishLedgerFormat(fs, drive, name);
}

bool PracticeLock::takeBillFile(FileSystem& fs, const std::string& designation) {
  return take(fs, billFileLockPath(designation));
}

void PracticeLock::release() {
  if (handle_ < 0) return;
  FileSystem* fs = std::exchange(fs_, nullptr);
  FileHandle handle = std::exchange(handle_, -1);
  try {
    fs->close(handle);
  } catch (const Failure&) {
    // A failing close ends the lock all the same; nothing was written to it.
  }
}

}  // namespace zorp
