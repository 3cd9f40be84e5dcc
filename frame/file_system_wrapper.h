/*
 * Forwards each file system operation to a target held by reference, adding no state of its own.
 * Handles, tags, results and exceptions pass through unchanged, so a handle from here is the
 * target's own and works on either object. Calls the target makes on itself stay inside it and do
 * not reach an override in a derived layer.
 */
#pragma once
// A file system that passes every call to another one. A layer that changes
// one operation (a test file system failing it, a log of what was opened)
// derives from it and overrides that operation alone.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/filesystem.h"

namespace zorp {

class FileSystemWrapper : public FileSystem {
 public:
  explicit FileSystemWrapper(FileSystem& target) : target_(target) {}

  // The wrapped file system.
  FileSystem& target() const { return target_; }

  // Overriding this alone does not catch every new handle: beginReplacement() and tryLock() return
  // handles too, and go to the target directly.
  FileHandle open(const std::string& path, OpenMode mode) override {
    return target_.open(path, mode);
  }
  bool createdByOpen(FileHandle handle) const override { return target_.createdByOpen(handle); }
  void close(FileHandle handle) override { target_.close(handle); }
  // The count may be less than n at the end of a file; RandomFile relies on it to zero the rest of
  // its buffer, so an override must return the true count.
  std::size_t read(FileHandle handle, std::uint64_t offset, std::uint8_t* buffer,
                   std::size_t n) override {
    return target_.read(handle, offset, buffer, n);
  }
  void write(FileHandle handle, std::uint64_t offset, const std::uint8_t* data,
             std::size_t n) override {
    target_.write(handle, offset, data, n);
  }
  std::uint64_t size(FileHandle handle) override { return target_.size(handle); }
  void sync(FileHandle handle) override { target_.sync(handle); }
  void remove(const std::string& path) override { target_.remove(path); }
  void rename(const std::string& from, const std::string& to) override {
    target_.rename(from, to);
  }
  void replace(const std::string& from, const std::string& to) override {
    target_.replace(from, to);
  }
  // The tag in the result must reach finishReplacement() or abandonReplacement() unchanged, since
  // it tells the target which new file is meant.
  Replacement beginReplacement(const std::string& path) override {
    return target_.beginReplacement(path);
  }
  void finishReplacement(const std::string& path, const std::string& tag) override {
    target_.finishReplacement(path, tag);
  }
  void abandonReplacement(const std::string& path, const std::string& tag) override {
    target_.abandonReplacement(path, tag);
  }
  FileHandle tryLock(const std::string& path) override { return target_.tryLock(path); }
  bool exists(const std::string& path) override { return target_.exists(path); }
  std::vector<std::string> list(char drive, const std::string& suffix) override {
    return target_.list(drive, suffix);
  }
  void createDrive(char drive) override { target_.createDrive(drive); }

 private:
  // Not owned: the target must outlive this object.
  FileSystem& target_;
};

}  // namespace zorp
