#pragma once
// The file system on folders, as its pieces share it: drive X is the folder X
// under the drive root, the current drive is the working folder. The only
// place where a drive letter becomes a folder, where names are checked and
// where errno becomes a code. Only the filesystem_posix*.cpp files include
// this header; everyone else gets the file system from makePosixFileSystem or
// makeDefaultFileSystem (filesystem.h).
//
//   filesystem_posix_paths.cpp    drive folders, file names, errno codes
//   filesystem_posix.cpp          open, read, write, close, remove, rename, list
//   filesystem_posix_replace.cpp  whole-file replacement through a temporary file
//   filesystem_posix_lock.cpp     advisory locks on lock files

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/filesystem.h"

namespace zorp::posix {

// A name that may stand in a folder: not empty, no "." or "..", no path
// separator, drive colon or control character.
bool plainName(const std::string& name);
// Throws the Failure of the current errno, with `what` as its context.
[[noreturn]] void failErrno(const std::string& what);
bool endsWithNoCase(const std::string& name, const std::string& suffix);
bool isFolder(const std::string& path);
bool isRegularFile(const std::string& path);
bool pathExists(const std::string& path);  // a dangling symbolic link included
// The names in a folder; Failure for a folder that cannot be read.
std::vector<std::string> folderNames(const std::string& folder);

struct OpenFile {
  int fd;
  bool created;
  std::string lockFile;  // a lock's file, removed when the lock ends
};

class PosixFileSystem : public FileSystem {
 public:
  PosixFileSystem(std::string root, std::string current)
      : root_(std::move(root)), current_(std::move(current)) {}
  ~PosixFileSystem() override;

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

}  // namespace zorp::posix
