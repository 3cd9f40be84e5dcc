// Storage in folders: drive X is the folder X under the drive root, the
// current drive is the working folder. The only place where a drive letter
// becomes a folder, where names are checked and where errno becomes a code.

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "frame/errors.h"
#include "frame/filesystem.h"

namespace zorp {

namespace {

constexpr std::size_t kMaxNameLength = 255;

bool plainName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > kMaxNameLength) return false;
  for (char c : name) {
    auto code = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || code < 32 || code == 127) return false;
  }
  return true;
}

}  // namespace

int errorCodeOfErrno(int e) {
  switch (e) {
    case ENOENT: return err::kFileNotFound;
    case EEXIST: case ENOTEMPTY: return err::kFileExists;
    case ENOSPC: case EDQUOT: case EFBIG: return err::kDiskFull;
    case EACCES: case EPERM: case EROFS: case ETXTBSY: return err::kWriteProtect;
    case ENAMETOOLONG: case EINVAL: case EILSEQ: case EISDIR: return err::kBadFileName;
    case ENOTDIR: case ENXIO: case ENODEV: case ENOMEDIUM: return err::kDiskNotReady;
    case EMFILE: case ENFILE: return err::kTooManyFiles;
    case EUCLEAN: case EBADMSG: return err::kMediaError;  // a damaged file system
    default: return err::kDeviceIo;
  }
}

namespace {

[[noreturn]] void failErrno(const std::string& what) {
  throw Failure(errorCodeOfErrno(errno), 0, what);
}

bool endsWithNoCase(const std::string& name, const std::string& suffix) {
  if (name.size() < suffix.size()) return false;
  return strcasecmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) == 0;
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool pathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The names in a folder; Failure for a folder that cannot be read.
std::vector<std::string> folderNames(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR) throw Failure(err::kDiskNotReady, 0, folder);
    failErrno(folder);
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

// Makes a rename in the folder of `path` durable; a folder that cannot be
// synced (some file systems) is no failure.
void syncFolderOf(const std::string& path) {
  std::string folder = path.substr(0, path.rfind('/'));
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

struct OpenFile {
  int fd;
  bool created;
  std::string lockFile;  // a lock's file, removed when the lock ends
};

// Ends a lock: its file goes while the lock is still held, so that nobody
// takes a lock on a file that is about to vanish.
void closeFile(const OpenFile& file) {
  if (!file.lockFile.empty()) ::unlink(file.lockFile.c_str());
  ::close(file.fd);
}

// True when `fd` is still the file at `path` (not removed or replaced meanwhile).
bool sameFile(int fd, const std::string& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

class PosixFileSystem : public FileSystem {
 public:
  PosixFileSystem(std::string root, std::string current)
      : root_(std::move(root)), current_(std::move(current)) {}
  ~PosixFileSystem() override {
    for (auto& [handle, file] : files_) closeFile(file);
  }

  FileHandle open(const std::string& path, OpenMode mode) override;
  bool createdByOpen(FileHandle handle) const override {
    auto it = files_.find(handle);
    return it != files_.end() && it->second.created;
  }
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
  std::string folderOf(char drive) const;
  std::string locate(const std::string& path) const;
  int fdOf(FileHandle handle) const;
  FileHandle adopt(int fd, bool created, std::string lockFile = "");

  std::string root_;
  std::string current_;
  std::map<FileHandle, OpenFile> files_;
};

std::string PosixFileSystem::folderOf(char drive) const {
  if (drive >= 'a' && drive <= 'z') drive = static_cast<char>(drive - 'a' + 'A');
  if (drive != 0 && (drive < 'A' || drive > 'L')) {
    throw Failure(err::kDiskNotReady, 0, std::string(1, drive) + ":");
  }
  std::string folder = drive == 0 ? current_ : root_ + "/" + drive;
  if (!isFolder(folder)) throw Failure(err::kDiskNotReady, 0, folder);
  return folder;
}

// A drive folder that is there (a symbolic link to a folder included) is left
// alone; anything else of that name stays and the making fails (58).
void PosixFileSystem::createDrive(char drive) {
  if (drive < 'A' || drive > 'L') throw Failure(err::kDiskNotReady, 0, std::string(1, drive) + ":");
  std::string folder = root_ + "/" + drive;
  if (isFolder(folder)) return;
  if (::mkdir(folder.c_str(), 0777) != 0) failErrno(folder);
}

// The file a suite path names: the exact name, or else an existing file whose
// name differs only in letter case.
std::string PosixFileSystem::locate(const std::string& path) const {
  SplitPath split = splitPath(path);
  std::string folder = folderOf(split.drive);
  std::string exact = folder + "/" + split.name;
  if (pathExists(exact)) return exact;
  for (const std::string& name : folderNames(folder)) {
    if (strcasecmp(name.c_str(), split.name.c_str()) == 0) return folder + "/" + name;
  }
  return exact;
}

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
    case OpenMode::kAppend: flags |= O_RDWR | O_CREAT; break;
  }
  struct stat before {};
  bool existed = ::stat(full.c_str(), &before) == 0;
  if (existed && S_ISDIR(before.st_mode)) {
    throw Failure(mode == OpenMode::kInput ? err::kFileNotFound : err::kBadFileName, 0, path);
  }
  int fd = ::open(full.c_str(), flags, 0666);
  if (fd < 0) failErrno(path);
  return adopt(fd, !existed || before.st_size == 0);
}

FileHandle PosixFileSystem::adopt(int fd, bool created, std::string lockFile) {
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
  if (pathExists(target)) throw Failure(err::kFileExists, 0, to);
  int done = ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
  if (done != 0 && (errno == EINVAL || errno == ENOSYS)) done = ::rename(source.c_str(), target.c_str());
  if (done != 0) failErrno(from + " -> " + to);
}

void PosixFileSystem::replace(const std::string& from, const std::string& to) {
  std::string source = locate(from);
  std::string target = locate(to);
  if (::rename(source.c_str(), target.c_str()) != 0) failErrno(from + " -> " + to);
  syncFolderOf(target);
}

// The file a path finally names: symbolic links followed, a dangling one
// included (its target is where the new file goes).
std::string followLinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(4096, '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) failErrno(path);
    target.resize(static_cast<std::size_t>(n));
    path = target[0] == '/' ? target : path.substr(0, path.rfind('/') + 1) + target;
  }
  throw Failure(err::kBadFileName, 0, path);  // a loop of links
}

std::string temporaryOf(const std::string& target, const std::string& tag) {
  return target + "~" + tag;
}

// Refuses to replace a file that may not be written: one the process cannot
// open for writing, or one whose permission bits deny writing to everyone
// (the operator's "keep this", honoured even for a user the bits do not hold back).
void checkReplaceable(const std::string& target, const struct stat& st, const std::string& path) {
  if (!S_ISREG(st.st_mode)) throw Failure(err::kBadFileName, 0, path);
  if ((st.st_mode & 0222) == 0) throw Failure(err::kWriteProtect, 0, path);
  int probe = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (probe < 0) failErrno(path);
  ::close(probe);
}

Replacement PosixFileSystem::beginReplacement(const std::string& path) {
  const std::string target = followLinks(locate(path));
  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed) checkReplaceable(target, old, path);
  static unsigned serial = 0;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string tag = std::to_string(::getpid()) + "." + std::to_string(++serial);
    std::string temp = temporaryOf(target, tag);
    // O_EXCL with O_CREAT never follows a link at the name: a taken name fails.
    int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) failErrno(path);
    if (existed) {
      if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // A group this user is not in cannot be given; the bits still are.
      }
      ::fchmod(fd, old.st_mode & 0777);
    }
    return Replacement{path, tag, adopt(fd, true)};
  }
  throw Failure(err::kFileExists, 0, path);
}

void PosixFileSystem::finishReplacement(const std::string& path, const std::string& tag) {
  const std::string target = followLinks(locate(path));
  if (::rename(temporaryOf(target, tag).c_str(), target.c_str()) != 0) failErrno(path);
  syncFolderOf(target);
}

void PosixFileSystem::abandonReplacement(const std::string& path, const std::string& tag) {
  const std::string target = followLinks(locate(path));
  if (::unlink(temporaryOf(target, tag).c_str()) != 0 && errno != ENOENT) failErrno(path);
}

FileHandle PosixFileSystem::tryLock(const std::string& path) {
  const std::string full = locate(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    int fd = ::open(full.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
      // No lock file can be made: nothing is saved on such a drive, so the
      // practice is only read. The handle holds the folder, unlocked.
      fd = ::open(full.substr(0, full.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) failErrno(path);
      return adopt(fd, false);
    }
    if (fd < 0) failErrno(path);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int e = errno;
      ::close(fd);
      if (e == EWOULDBLOCK) return -1;
      errno = e;
      failErrno(path);
    }
    if (sameFile(fd, full)) return adopt(fd, false, full);
    ::close(fd);  // its holder removed it as we took it: take the new one
  }
  throw Failure(err::kDeviceIo, 0, path);
}

bool PosixFileSystem::exists(const std::string& path) {
  try {
    close(open(path, OpenMode::kInput));
    return true;
  } catch (const Failure& failure) {
    if (failure.code() == err::kFileNotFound) return false;
    throw;
  }
}

std::vector<std::string> PosixFileSystem::list(char drive, const std::string& suffix) {
  std::string folder = folderOf(drive);
  std::vector<std::string> found;
  for (const std::string& name : folderNames(folder)) {
    if (name.empty() || name[0] == '.' || !plainName(name)) continue;
    if (!endsWithNoCase(name, suffix) || !isRegularFile(folder + "/" + name)) continue;
    found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string currentFolder() {
  char buffer[4096];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return ".";
  return buffer;
}

}  // namespace

SplitPath splitPath(const std::string& path) {
  SplitPath split{0, path};
  if (path.size() >= 2 && path[1] == ':') {
    char letter = path[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') throw Failure(err::kBadFileName, 0, path);
    split = SplitPath{letter, path.substr(2)};
  }
  if (!plainName(split.name)) throw Failure(err::kBadFileName, 0, path);
  return split;
}

std::unique_ptr<FileSystem> makePosixFileSystem(const std::string& driveRoot,
                                                const std::string& currentDir) {
  return std::make_unique<PosixFileSystem>(driveRoot, currentDir);
}

std::unique_ptr<FileSystem> makeDefaultFileSystem() {
  std::string current = currentFolder();
  const char* drives = std::getenv("ZORP_DRIVES");
  std::string root = drives != nullptr && *drives != 0 ? drives : current;
  if (root[0] != '/') root = current + "/" + root;
  return std::make_unique<PosixFileSystem>(root, current);
}

}  // namespace zorp
