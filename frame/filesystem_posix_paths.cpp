// Where a suite path becomes a file in a folder: the drive folders, the check
// of file names, the letter-case lookup of old names, and the error code of
// each errno.

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>

#include "frame/errors.h"
#include "frame/filesystem_posix.h"

namespace zorp {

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

SplitPath splitPath(const std::string& path) {
  SplitPath split{0, path};
  if (path.size() >= 2 && path[1] == ':') {
    char letter = path[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') throw Failure(err::kBadFileName, 0, path);
    split = SplitPath{letter, path.substr(2)};
  }
  if (!posix::plainName(split.name)) throw Failure(err::kBadFileName, 0, path);
  return split;
}

namespace posix {

namespace {
constexpr std::size_t kMaxNameLength = 255;
}  // namespace

bool plainName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > kMaxNameLength) return false;
  for (char c : name) {
    auto code = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || code < 32 || code == 127) return false;
  }
  return true;
}

void failErrno(const std::string& what) {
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

}  // namespace posix
}  // namespace zorp
