/*
 * Cuts a test's file operations off at a chosen one. The overrides call step first and forward to
 * the base file system only if it returns, so a killed operation never gets there. Reads, sizes
 * and listings count just as writes do. forEachKillPoint moves the kill point on by one operation
 * a round until the body finishes before reaching it.
 */
#include "tests/support/kill_points.h"

namespace zorp::test {

// With a countdown of 2 the first call lowers it to 1 and counts one operation; the second reaches
// 0, sets dead_ and throws. After that dead_ alone decides, so operations_ stays at the number let
// through.
void KillingFileSystem::step() {
  if (!dead_ && countdown_ > 0 && --countdown_ == 0) dead_ = true;
  if (dead_) throw Killed{};
  ++operations_;
}

FileHandle KillingFileSystem::open(const std::string& path, OpenMode mode) {
  step();
  return base_.open(path, mode);
}

std::size_t KillingFileSystem::read(FileHandle h, std::uint64_t off, std::uint8_t* buf,
                                    std::size_t n) {
  step();
  return base_.read(h, off, buf, n);
}

void KillingFileSystem::write(FileHandle h, std::uint64_t off, const std::uint8_t* data,
                              std::size_t n) {
  step();
  base_.write(h, off, data, n);
}

std::uint64_t KillingFileSystem::size(FileHandle h) {
  step();
  return base_.size(h);
}

void KillingFileSystem::sync(FileHandle h) {
  step();
  base_.sync(h);
}

void KillingFileSystem::remove(const std::string& path) {
  step();
  base_.remove(path);
}

void KillingFileSystem::rename(const std::string& from, const std::string& to) {
  step();
  base_.rename(from, to);
}

void KillingFileSystem::replace(const std::string& from, const std::string& to) {
  step();
  base_.replace(from, to);
}

Replacement KillingFileSystem::beginReplacement(const std::string& path) {
  step();
  return base_.beginReplacement(path);
}

void KillingFileSystem::finishReplacement(const std::string& path, const std::string& tag) {
  step();
  base_.finishReplacement(path, tag);
}

void KillingFileSystem::abandonReplacement(const std::string& path, const std::string& tag) {
  step();
  base_.abandonReplacement(path, tag);
}

FileHandle KillingFileSystem::tryLock(const std::string& path) {
  step();
  return base_.tryLock(path);
}

bool KillingFileSystem::exists(const std::string& path) {
  step();
  return base_.exists(path);
}

std::vector<std::string> KillingFileSystem::list(char drive, const std::string& suffix) {
  step();
  return base_.list(drive, suffix);
}

// A body of 3 operations is killed and checked at 1, 2 and 3; with killAt 4 it completes and 3 is
// returned. The body must let Killed out, because a normal return counts as the completed run.
int forEachKillPoint(const std::function<void()>& setUp,
                     const std::function<void(FileSystem&)>& body,
                     const std::function<void(int killAt)>& check, FileSystem& base) {
  for (int killAt = 1;; ++killAt) {
    setUp();
    KillingFileSystem dying(base, killAt);
    try {
      body(dying);
    } catch (const Killed&) {
      check(killAt);
      continue;
    }
    return dying.operations();
  }
}

}  // namespace zorp::test
