#pragma once
// A file system that fails the operation a test chooses.
//
//   bench.files.failNth(3, 57);                  // the 3rd operation of any kind
//   bench.files.failNth(1, 61, FileOp::kWrite);  // the next write
//   ... run the program ...
//   if (bench.files.hit()) ...  bench.files.failedOperation()  // "write B:ACME.LST~"
//
// Every operation counts: open (and the existence test, the lock and the start
// of a replacement, opens too), read (and the length), write, flush to disk,
// rename (replace and the finish of a replacement), remove (and an abandoned
// replacement), listing, close and making a drive. A failing operation does nothing and throws
// Failure(code); a failing close releases the handle first, as a system does.
// To fail each operation of a scenario in turn, use failEachOperationInTurn
// (tests/support/fault_loop.h).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/file_system_wrapper.h"

namespace zorp::test {

enum class FileOp : unsigned {
  kOpen = 1,
  kRead = 2,
  kWrite = 4,
  kSync = 8,
  kRename = 16,
  kRemove = 32,
  kList = 64,
  kClose = 128,
  kMakeDrive = 256,
};
using FileOps = unsigned;  // kinds or'ed together
constexpr FileOps kEveryFileOp = 511;
constexpr FileOps operator|(FileOp a, FileOp b) {
  return static_cast<FileOps>(a) | static_cast<FileOps>(b);
}
constexpr FileOps operator|(FileOps a, FileOp b) { return a | static_cast<FileOps>(b); }

const char* nameOf(FileOp op);

class FaultFileSystem : public FileSystemWrapper {
 public:
  explicit FaultFileSystem(FileSystem& target) : FileSystemWrapper(target) {}

  // The nth operation from now (1 = the next) whose kind is in `kinds` throws
  // Failure(code); nth 0 disables. Restarts the count.
  void failNth(int nth, int code, FileOps kinds = kEveryFileOp);
  void failNth(int nth, int code, FileOp kind) { failNth(nth, code, static_cast<FileOps>(kind)); }
  // No further operation fails; what failed stays known.
  void disarm() { countdown_ = 0; }
  // Operations of the chosen kinds since the last failNth (all kinds before any).
  int counted() const { return static_cast<int>(log_.size()); }
  // Those operations with their files ("open DISKDRVE", "write B:ACME.LST~").
  const std::vector<std::string>& log() const { return log_; }
  // True once the chosen operation has failed.
  bool hit() const { return hit_; }
  // How many operations have failed since the last failNth (or failEachNth).
  int failures() const { return failures_; }
  FileOp failedKind() const { return failedKind_; }
  // The operation that failed and its file ("write B:ACME.LST~").
  const std::string& failedOperation() const { return failed_; }

  // Called when the chosen operation fails, before it throws.
  std::function<void()> onFailure;

  // Targeted faults for a single case:
  // the nth write from now fails with `code`;
  void failWrite(int nth, int code = 61) { failNth(nth, code, FileOp::kWrite); }
  // every open (and existence test) of a path ending with `suffix` ("" any) fails;
  // code 53 makes the file look missing, code 0 disables;
  void failOpen(const std::string& suffix, int code) { openSuffix_ = suffix; openCode_ = code; }
  // the next rename, replace or finished replacement fails;
  void failRename(int code = 57) { failNth(1, code, FileOp::kRename); }
  // operations of `kinds` fail in turn: the nths[0]th from now, then the
  // nths[1]th after it, and so on (a step and its retries);
  void failEachNth(const std::vector<int>& nths, int code, FileOps kinds);
  // the next joint save (frame/files.h) leaves its journal: after the journal's
  // own rename, the first file's rename fails, and again at the save's retry;
  // `more` renames after those fail as well, one each (the finishes that follow);
  void failJointSaveRenames(int more = 0, int code = 57);
  // every write after the first `bytes` bytes from now writes what fits and fails with 61.
  void diskFullAfter(long bytes) { bytesLeft_ = bytes; }
  // Writes so far, failed ones included.
  int writes() const { return writes_; }

  FileHandle open(const std::string& path, OpenMode mode) override;
  void close(FileHandle handle) override;
  std::size_t read(FileHandle handle, std::uint64_t offset, std::uint8_t* buffer,
                   std::size_t n) override;
  void write(FileHandle handle, std::uint64_t offset, const std::uint8_t* data,
             std::size_t n) override;
  std::uint64_t size(FileHandle handle) override;
  void sync(FileHandle handle) override;
  void remove(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void replace(const std::string& from, const std::string& to) override;
  Replacement beginReplacement(const std::string& path) override;
  void finishReplacement(const std::string& path, const std::string& tag) override;
  void abandonReplacement(const std::string& path, const std::string& tag) override;
  FileHandle tryLock(const std::string& path) override;
  bool exists(const std::string& path) override;
  std::vector<std::string> list(char drive, const std::string& suffix) override;
  void createDrive(char drive) override;

 private:
  // Counts an operation; true when it is the one to fail.
  bool failsNow(FileOp op, const std::string& what);
  void failIfChosen(FileOp op, const std::string& what);
  std::string pathOf(FileHandle handle) const;

  int countdown_ = 0;
  int code_ = 0;
  FileOps kinds_ = kEveryFileOp;
  std::vector<std::string> log_;
  bool hit_ = false;
  std::vector<int> nextNths_;  // the countdowns that follow a failure, in turn
  int failures_ = 0;
  FileOp failedKind_ = FileOp::kOpen;
  std::string failed_;
  std::string openSuffix_;
  int openCode_ = 0;
  long bytesLeft_ = -1;
  int writes_ = 0;
  std::map<FileHandle, std::string> open_;  // the path of each open handle
};

}  // namespace zorp::test
