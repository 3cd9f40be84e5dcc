#pragma once
// A program stopped dead at a chosen file operation, as by a kill or a power
// cut: the operation and every one after it never reach the disk. Used to
// show that whatever was on disk at that moment is whole.

#include <functional>
#include <string>

#include "frame/filesystem.h"

namespace zorp::test {

// Thrown in place of every operation from the kill point on. It is no Failure,
// so no program trap reports it; cleanup code that swallows everything sees
// its own operations do nothing, as after a real kill.
struct Killed {};

class KillingFileSystem : public FileSystem {
 public:
  // Dies at the `killAt`-th operation (1 = the first); 0 never dies.
  KillingFileSystem(FileSystem& base, int killAt) : base_(base), countdown_(killAt) {}
  bool dead() const { return dead_; }
  int operations() const { return operations_; }

  FileHandle open(const std::string& path, OpenMode mode) override;
  bool createdByOpen(FileHandle h) const override { return base_.createdByOpen(h); }
  // Closing changes nothing on disk and the kernel closes a dead process's files.
  void close(FileHandle h) override { base_.close(h); }
  std::size_t read(FileHandle h, std::uint64_t off, std::uint8_t* buf, std::size_t n) override;
  void write(FileHandle h, std::uint64_t off, const std::uint8_t* data, std::size_t n) override;
  std::uint64_t size(FileHandle h) override;
  void sync(FileHandle h) override;
  void remove(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void replace(const std::string& from, const std::string& to) override;
  Replacement beginReplacement(const std::string& path) override;
  void finishReplacement(const std::string& path, const std::string& tag) override;
  void abandonReplacement(const std::string& path, const std::string& tag) override;
  FileHandle tryLock(const std::string& path) override;
  bool exists(const std::string& path) override;
  std::vector<std::string> list(char drive, const std::string& suffix) override;

 private:
  void step();
  FileSystem& base_;
  int countdown_;
  int operations_ = 0;
  bool dead_ = false;
};

// Runs `body` on a file system that dies at operation 1, 2, 3 ... of it, each
// time on fresh files made by `setUp`, until a run completes; after each kill
// `check` looks at the files (with `killAt` for its messages). Returns the
// number of operations of the run that completed.
int forEachKillPoint(const std::function<void()>& setUp,
                     const std::function<void(FileSystem&)>& body,
                     const std::function<void(int killAt)>& check, FileSystem& base);

}  // namespace zorp::test
