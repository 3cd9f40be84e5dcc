#pragma once
// Files that may only be read, whoever the test runs as: every open of them
// for writing, and every replacement, rename or removal, fails with 70 (a
// write-protected file), as permission bits would for an ordinary user.

#include <string>
#include <vector>

#include "frame/errors.h"
#include "frame/file_system_wrapper.h"

namespace zorp::test {

class ReadOnlyFiles : public FileSystemWrapper {
 public:
  // `suffixes` (".KEY") name the read-only files; letter case counts as on disk.
  ReadOnlyFiles(FileSystem& target, std::vector<std::string> suffixes)
      : FileSystemWrapper(target), suffixes_(std::move(suffixes)) {}

  FileHandle open(const std::string& path, OpenMode mode) override {
    if (mode != OpenMode::kInput) refuse(path);
    return FileSystemWrapper::open(path, mode);
  }
  Replacement beginReplacement(const std::string& path) override {
    refuse(path);
    return FileSystemWrapper::beginReplacement(path);
  }
  void remove(const std::string& path) override {
    refuse(path);
    FileSystemWrapper::remove(path);
  }
  void rename(const std::string& from, const std::string& to) override {
    refuse(from);
    refuse(to);
    FileSystemWrapper::rename(from, to);
  }

 private:
  void refuse(const std::string& path) const {
    for (const std::string& suffix : suffixes_) {
      if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        throw Failure(err::kWriteProtect, 0, path);
      }
    }
  }
  std::vector<std::string> suffixes_;
};

}  // namespace zorp::test
