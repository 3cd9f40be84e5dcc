// Whole-file replacement: the new file is written under a temporary name of
// its own beside the old one, then renamed over it in one step and the rename
// made durable, so that the old file stays until the new one is complete. The
// new file keeps the old one's permission bits and group, a symbolic link the
// operator made stays (its target is replaced), and a file that may not be
// written is refused.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "frame/errors.h"
#include "frame/filesystem_posix.h"

namespace zorp::posix {

namespace {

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

}  // namespace

void PosixFileSystem::replace(const std::string& from, const std::string& to) {
  std::string source = locate(from);
  std::string target = locate(to);
  if (::rename(source.c_str(), target.c_str()) != 0) failErrno(from + " -> " + to);
  syncFolderOf(target);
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

}  // namespace zorp::posix
