// The plain file operations on folders: open, read, write, close, remove,
// rename, exists and the listing of a drive, and the two ways of making the
// file system. Paths and names: filesystem_posix_paths.cpp; whole-file
// replacement: filesystem_posix_replace.cpp; locks: filesystem_posix_lock.cpp.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "frame/errors.h"
#include "frame/filesystem_posix.h"

namespace zorp {

namespace posix {

namespace {

// Ends a lock: its file goes while the lock is still held, so that nobody
// takes a lock on a file that is about to vanish.
void closeFile(const OpenFile& file) {
  if (!file.lockFile.empty()) ::unlink(file.lockFile.c_str());
  ::close(file.fd);
}

}  // namespace

// Handles left open end here as in close(), so a lock still held loses its lock file too.
PosixFileSystem::~PosixFileSystem() {
  for (auto& [handle, file] : files_) closeFile(file);
}

// Gate for read, write, size and sync: a handle not in files_ fails with kBadFileNumber, whereas
// close() ignores it.
int PosixFileSystem::fdOf(FileHandle handle) const {
  auto it = files_.find(handle);
  if (it == files_.end()) throw Failure(err::kBadFileNumber);
  return it->second.fd;
}

FileHandle PosixFileSystem::open(const std::string& path, OpenMode mode) {
  std::string full = locate(path);
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::kRandom: flags |= O_RDWR | O_CREAT; break;
    case OpenMode::kInput: flags |= O_RDONLY; break;
    case OpenMode::kOutput: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    // No O_APPEND here: on Linux it would make pwrite ignore the offset that write() passes, so
    // the caller must start at the file's size.
    case OpenMode::kAppend: flags |= O_RDWR | O_CREAT; break;
  }
  // Taken before the open, since O_CREAT and O_TRUNC would hide whether the file existed and its
  // size. A 300-byte file opened with kOutput is thus not marked created, though it is now empty.
  struct stat before {};
  bool existed = ::stat(full.c_str(), &before) == 0;
  // A folder can be opened read only, so kInput needs this test; its kFileNotFound makes exists()
  // answer false for a folder.
  if (existed && S_ISDIR(before.st_mode)) {
    throw Failure(mode == OpenMode::kInput ? err::kFileNotFound : err::kBadFileName, 0, path);
  }
  int fd = ::open(full.c_str(), flags, 0666);
  if (fd < 0) failErrno(path);
  return adopt(fd, !existed || before.st_size == 0);
}

FileHandle PosixFileSystem::adopt(int fd, bool created, std::string lockFile) {
  // The descriptor doubles as the handle. The system reuses numbers, so a handle kept after
  // close() may later name another file.
  files_[fd] = OpenFile{fd, created, std::move(lockFile)};
  return fd;
}

void PosixFileSystem::close(FileHandle handle) {
  auto it = files_.find(handle);
  if (it == files_.end()) return;
  closeFile(it->second);
  files_.erase(it);
}

std::size_t PosixFileSystem::read(FileHandle handle, std::uint64_t offset, std::uint8_t* buffer,
                                  std::size_t n) {
  int fd = fdOf(handle);
  std::size_t done = 0;
  // pread may return less than asked, so only 0 means the end. With 300 bytes in the file, 128
  // asked at offset 256 gives 44, then 0, and 44 is returned.
  while (done < n) {
    ssize_t got = ::pread(fd, buffer + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failErrno("read");
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void PosixFileSystem::write(FileHandle handle, std::uint64_t offset, const std::uint8_t* data,
                            std::size_t n) {
  int fd = fdOf(handle);
  std::size_t done = 0;
  while (done < n) {
    ssize_t put = ::pwrite(fd, data + done, n - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) failErrno("write");
    // A write of 0 bytes sets no errno and would repeat forever, so it counts as a full disk.
    if (put == 0) throw Failure(err::kDiskFull, 0, "write");
    done += static_cast<std::size_t>(put);
  }
}

std::uint64_t PosixFileSystem::size(FileHandle handle) {
  struct stat st {};
  if (::fstat(fdOf(handle), &st) != 0) failErrno("size");
  return static_cast<std::uint64_t>(st.st_size);
}

void PosixFileSystem::sync(FileHandle handle) {
  // fsync gives EINVAL for a file that does not support syncing; that counts as done.
  if (::fsync(fdOf(handle)) != 0 && errno != EINVAL) failErrno("sync");
}

void PosixFileSystem::remove(const std::string& path) {
  std::string full = locate(path);
  if (isFolder(full)) throw Failure(err::kBadFileName, 0, path);
  if (::unlink(full.c_str()) != 0) failErrno(path);
}

void PosixFileSystem::rename(const std::string& from, const std::string& to) {
  std::string source = locate(from);
  std::string target = locate(to);
  if (!pathExists(source)) throw Failure(err::kFileNotFound, 0, from);
  // locate() ignores letter case, so renaming acme.key to ACME.KEY on the same drive finds the old
  // file and fails with kFileExists.
  if (pathExists(target)) throw Failure(err::kFileExists, 0, to);
  // RENAME_NOREPLACE also refuses a target that appeared after the test above. Where the flag or
  // call is unsupported, plain rename takes over.
  int done = ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
  if (done != 0 && (errno == EINVAL || errno == ENOSYS)) done = ::rename(source.c_str(), target.c_str());
  if (done != 0) failErrno(from + " -> " + to);
}

bool PosixFileSystem::exists(const std::string& path) {
  try {
    close(open(path, OpenMode::kInput));
    return true;
  } catch (const Failure& failure) {
    // Other failures, such as a file without read permission, are passed on and not reported as
    // missing.
    if (failure.code() == err::kFileNotFound) return false;
    throw;
  }
}

std::vector<std::string> PosixFileSystem::list(char drive, const std::string& suffix) {
  std::string folder = folderOf(drive);
  std::vector<std::string> found;
  for (const std::string& name : folderNames(folder)) {
    // Skips hidden names and those splitPath would refuse, so each name listed can be opened.
    if (name.empty() || name[0] == '.' || !plainName(name)) continue;
    if (!endsWithNoCase(name, suffix) || !isRegularFile(folder + "/" + name)) continue;
    found.push_back(name);
  }
  // Folder order is arbitrary; this sorts by byte value, capitals before small letters.
  std::sort(found.begin(), found.end());
  return found;
}

namespace {

std::string currentFolder() {
  char buffer[4096];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return ".";
  return buffer;
}

}  // namespace

}  // namespace posix

std::unique_ptr<FileSystem> makePosixFileSystem(const std::string& driveRoot,
                                                const std::string& currentDir) {
  return std::make_unique<posix::PosixFileSystem>(driveRoot, currentDir);
}

std::unique_ptr<FileSystem> makeDefaultFileSystem() {
  std::string current = posix::currentFolder();
  const char* drives = std::getenv("ZORP_DRIVES");
  // An empty ZORP_DRIVES counts as unset, so root is never empty when root[0] is read. From
  // /home/x, the value disks gives /home/x/disks, with drive B in /home/x/disks/B.
  std::string root = drives != nullptr && *drives != 0 ? drives : current;
  if (root[0] != '/') root = current + "/" + root;
  return std::make_unique<posix::PosixFileSystem>(root, current);
}

}  // namespace zorp
