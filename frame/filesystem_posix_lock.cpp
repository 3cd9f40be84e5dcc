// Advisory locks: a lock is the operating system's exclusive lock on a lock
// file, so it ends with the process that holds it, however that ends. The
// holder removes the file when it lets the lock go (see closeFile).

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "frame/errors.h"
#include "frame/filesystem_posix.h"

namespace zorp::posix {

namespace {

// True when `fd` is still the file at `path` (not removed or replaced meanwhile).
bool sameFile(int fd, const std::string& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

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

}  // namespace zorp::posix
