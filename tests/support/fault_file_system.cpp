// The test file system that fails a chosen operation.

#include "tests/support/fault_file_system.h"

#include <strings.h>

#include "frame/errors.h"

namespace zorp::test {
namespace {

// Passes file operations on to the wrapped file system and makes chosen ones fail on the way. The
// overrides first report their kind and file to `failsNow`, which logs the operation and counts
// down to the one that must fail; the real call follows only if it may go on, except that a close
// is carried out either way. Two further faults work beside this countdown: one by the ending of a
// path, compared without regard to case, and one by the number of bytes written. `open_` maps
// handles back to paths, so that reads and writes can be logged by file.
bool endsWithNoCase(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         strcasecmp(text.c_str() + text.size() - suffix.size(), suffix.c_str()) == 0;
}

}  // namespace

// The word becomes the start of a log entry, with a blank after it, and FaultRun::on relies on
// that blank to find the file names.
const char* nameOf(FileOp op) {
  switch (op) {
    case FileOp::kOpen: return "open";
    case FileOp::kRead: return "read";
    case FileOp::kWrite: return "write";
    case FileOp::kSync: return "flush";
    case FileOp::kRename: return "rename";
    case FileOp::kRemove: return "remove";
    case FileOp::kList: return "listing";
    case FileOp::kClose: return "close";
    case FileOp::kMakeDrive: return "make drive";
  }
  return "?";
}

// Clears the log and the results of the last fault, but leaves the faults set by failOpen and
// diskFullAfter, and the count of writes, as they are.
void FaultFileSystem::failNth(int nth, int code, FileOps kinds) {
  countdown_ = nth;
  code_ = code;
  kinds_ = kinds;
  log_.clear();
  hit_ = false;
  failed_.clear();
  nextNths_.clear();
  failures_ = 0;
}

void FaultFileSystem::failEachNth(const std::vector<int>& nths, int code, FileOps kinds) {
  failNth(nths.empty() ? 0 : nths.front(), code, kinds);
  // This must follow failNth, which empties the list. The rest is stored backwards so that the
  // next countdown can be popped from the end: {2, 5, 7} starts with 2 and stores {7, 5}.
  if (!nths.empty()) nextNths_.assign(nths.rbegin(), nths.rend() - 1);
}

void FaultFileSystem::failJointSaveRenames(int more, int code) {
  // The first rename passes and the second and third fail. With `more` = 2 the list is {2, 1, 1,
  // 1}, so the fourth and fifth fail too. `more` must not be negative.
  std::vector<int> nths{2, 1};
  nths.insert(nths.end(), static_cast<std::size_t>(more), 1);
  failEachNth(nths, code, static_cast<FileOps>(FileOp::kRename));
}

bool FaultFileSystem::failsNow(FileOp op, const std::string& what) {
  // Operations of other kinds are neither logged nor counted, so `nth` numbers only the chosen
  // kinds.
  if ((kinds_ & static_cast<FileOps>(op)) == 0) return false;
  log_.push_back(std::string(nameOf(op)) + " " + what);
  // Zero means that nothing is armed; the operation is still logged, which lets a run with nth 0
  // count its operations. An armed countdown of 1 drops to 0 here and fails.
  if (countdown_ <= 0 || --countdown_ > 0) return false;
  hit_ = true;
  ++failures_;
  if (!nextNths_.empty()) {
    countdown_ = nextNths_.back();
    nextNths_.pop_back();
  }
  failedKind_ = op;
  failed_ = log_.back();
  // Called last, so that the callback can already read the log, the kind and the name of the
  // failed operation.
  if (onFailure) onFailure();
  return true;
}

void FaultFileSystem::failIfChosen(FileOp op, const std::string& what) {
  if (failsNow(op, what)) throw Failure(code_, 0, failed_);
}

std::string FaultFileSystem::pathOf(FileHandle handle) const {
  auto it = open_.find(handle);
  // A handle that is not in the map still gets a name for the log, such as "#7".
  return it == open_.end() ? "#" + std::to_string(handle) : it->second;
}

FileHandle FaultFileSystem::open(const std::string& path, OpenMode mode) {
  // This fault comes before the countdown, so an open that it stops is neither logged nor counted.
  if (openCode_ != 0 && endsWithNoCase(path, openSuffix_)) throw Failure(openCode_, 0, path);
  failIfChosen(FileOp::kOpen, path);
  FileHandle handle = FileSystemWrapper::open(path, mode);
  open_[handle] = path;
  return handle;
}

void FaultFileSystem::close(FileHandle handle) {
  // The path is fetched before the entry is erased, since the log needs it.
  const std::string path = pathOf(handle);
  open_.erase(handle);
  const bool fails = failsNow(FileOp::kClose, path);
  FileSystemWrapper::close(handle);
  if (fails) throw Failure(code_, 0, failed_);
}

std::size_t FaultFileSystem::read(FileHandle handle, std::uint64_t offset, std::uint8_t* buffer,
                                  std::size_t n) {
  failIfChosen(FileOp::kRead, pathOf(handle));
  return FileSystemWrapper::read(handle, offset, buffer, n);
}

void FaultFileSystem::write(FileHandle handle, std::uint64_t offset, const std::uint8_t* data,
                            std::size_t n) {
  ++writes_;
  failIfChosen(FileOp::kWrite, pathOf(handle));
  if (bytesLeft_ >= 0) {
    // With 10 bytes left, a write of 8 passes and a following write of 4 stores 2 bytes and then
    // fails. After that the limit stays at 0. A negative limit means none is set.
    if (static_cast<long>(n) > bytesLeft_) {
      FileSystemWrapper::write(handle, offset, data, static_cast<std::size_t>(bytesLeft_));
      bytesLeft_ = 0;
      throw Failure(err::kDiskFull, 0, "write " + pathOf(handle));
    }
    bytesLeft_ -= static_cast<long>(n);
  }
  FileSystemWrapper::write(handle, offset, data, n);
}

std::uint64_t FaultFileSystem::size(FileHandle handle) {
  failIfChosen(FileOp::kRead, pathOf(handle));
  return FileSystemWrapper::size(handle);
}

void FaultFileSystem::sync(FileHandle handle) {
  failIfChosen(FileOp::kSync, pathOf(handle));
  FileSystemWrapper::sync(handle);
}

void FaultFileSystem::remove(const std::string& path) {
  failIfChosen(FileOp::kRemove, path);
  FileSystemWrapper::remove(path);
}

void FaultFileSystem::rename(const std::string& from, const std::string& to) {
  failIfChosen(FileOp::kRename, from + " -> " + to);
  FileSystemWrapper::rename(from, to);
}

void FaultFileSystem::replace(const std::string& from, const std::string& to) {
  failIfChosen(FileOp::kRename, from + " -> " + to);
  FileSystemWrapper::replace(from, to);
}

Replacement FaultFileSystem::beginReplacement(const std::string& path) {
  if (openCode_ != 0 && endsWithNoCase(path, openSuffix_)) throw Failure(openCode_, 0, path);
  failIfChosen(FileOp::kOpen, path + " (new)");
  Replacement replacement = FileSystemWrapper::beginReplacement(path);
  // The handle is listed under the marked name, so later writes to it are logged as writes to the
  // new file and not to the old one.
  open_[replacement.handle] = path + " (new)";
  return replacement;
}

void FaultFileSystem::finishReplacement(const std::string& path, const std::string& tag) {
  failIfChosen(FileOp::kRename, path + " (new) -> " + path);
  FileSystemWrapper::finishReplacement(path, tag);
}

void FaultFileSystem::abandonReplacement(const std::string& path, const std::string& tag) {
  failIfChosen(FileOp::kRemove, path + " (new)");
  FileSystemWrapper::abandonReplacement(path, tag);
}

FileHandle FaultFileSystem::tryLock(const std::string& path) {
  failIfChosen(FileOp::kOpen, path + " (lock)");
  FileHandle handle = FileSystemWrapper::tryLock(path);
  // A negative handle means that no lock was obtained, so there is nothing to remember.
  if (handle >= 0) open_[handle] = path;
  return handle;
}

bool FaultFileSystem::exists(const std::string& path) {
  // "File not found" is an ordinary answer to this question and gives false, while other codes
  // throw. The same split applies to the counted fault below, which still registers as a hit.
  if (openCode_ == err::kFileNotFound && endsWithNoCase(path, openSuffix_)) return false;
  if (openCode_ != 0 && endsWithNoCase(path, openSuffix_)) throw Failure(openCode_, 0, path);
  if (failsNow(FileOp::kOpen, path)) {
    if (code_ == err::kFileNotFound) return false;
    throw Failure(code_, 0, failed_);
  }
  return FileSystemWrapper::exists(path);
}

std::vector<std::string> FaultFileSystem::list(char drive, const std::string& suffix) {
  failIfChosen(FileOp::kList, std::string(1, drive) + ":*" + suffix);
  return FileSystemWrapper::list(drive, suffix);
}

void FaultFileSystem::createDrive(char drive) {
  failIfChosen(FileOp::kMakeDrive, std::string(1, drive) + ":");
  FileSystemWrapper::createDrive(drive);
}

}  // namespace zorp::test
