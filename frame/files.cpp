// Random files, the safe whole-file rewrite and deleting a file that may be missing.

#include "frame/files.h"

#include <algorithm>
#include <vector>

#include "frame/errors.h"

namespace zorp {

RandomFile::RandomFile(FileSystem& fs, const std::string& path, int recordLength)
    : fs_(fs), path_(path), length_(recordLength), handle_(0) {
  if (recordLength < 1) throw Failure(err::kIllegalCall, 0, path);
  handle_ = fs_.open(path, OpenMode::kRandom);
}

RandomFile::~RandomFile() { close(); }

bool RandomFile::createdByOpen() const { return fs_.createdByOpen(handle_); }

void RandomFile::read(int r, Record& record) {
  if (!open_) throw Failure(err::kBadFileNumber, 0, path_);
  if (r < 1) throw Failure(err::kBadRecordNumber, 0, path_);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(length_), 0);
  auto offset = static_cast<std::uint64_t>(r - 1) * static_cast<std::uint64_t>(length_);
  fs_.read(handle_, offset, buffer.data(), buffer.size());  // bytes past the end stay 0
  record.clear();
  std::size_t n = std::min(buffer.size(), static_cast<std::size_t>(record.length()));
  std::copy(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n), record.data());
}

Record RandomFile::read(int r) {
  Record record(length_);
  read(r, record);
  return record;
}

void RandomFile::write(int r, const Record& record) {
  if (!open_) throw Failure(err::kBadFileNumber, 0, path_);
  if (r < 1) throw Failure(err::kBadRecordNumber, 0, path_);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(length_), 0);
  std::size_t n = std::min(buffer.size(), static_cast<std::size_t>(record.length()));
  std::copy(record.data(), record.data() + n, buffer.begin());
  auto offset = static_cast<std::uint64_t>(r - 1) * static_cast<std::uint64_t>(length_);
  fs_.write(handle_, offset, buffer.data(), buffer.size());
}

void RandomFile::readRecords(int first, int count, std::uint8_t* bytes) {
  if (!open_) throw Failure(err::kBadFileNumber, 0, path_);
  if (first < 1 || count < 0) throw Failure(err::kBadRecordNumber, 0, path_);
  std::size_t n = static_cast<std::size_t>(count) * static_cast<std::size_t>(length_);
  auto offset = static_cast<std::uint64_t>(first - 1) * static_cast<std::uint64_t>(length_);
  std::size_t got = fs_.read(handle_, offset, bytes, n);
  std::fill(bytes + got, bytes + n, std::uint8_t{0});
}

void RandomFile::writeRecords(int first, int count, const std::uint8_t* bytes) {
  if (!open_) throw Failure(err::kBadFileNumber, 0, path_);
  if (first < 1 || count < 0) throw Failure(err::kBadRecordNumber, 0, path_);
  std::size_t n = static_cast<std::size_t>(count) * static_cast<std::size_t>(length_);
  auto offset = static_cast<std::uint64_t>(first - 1) * static_cast<std::uint64_t>(length_);
  if (n > 0) fs_.write(handle_, offset, bytes, n);
}

int RandomFile::recordCount() {
  if (!open_) throw Failure(err::kBadFileNumber, 0, path_);
  auto length = static_cast<std::uint64_t>(length_);
  return static_cast<int>((fs_.size(handle_) + length - 1) / length);
}

void RandomFile::sync() {
  if (!open_) throw Failure(err::kBadFileNumber, 0, path_);
  fs_.sync(handle_);
}

void RandomFile::close() {
  if (!open_) return;
  open_ = false;
  fs_.close(handle_);
}

namespace {

// The temporary file of a rewrite: on the same drive, never matching a suffix listing.
std::string temporaryPath(const std::string& path) { return path + "~"; }

void discard(FileSystem& fs, const std::string& path) {
  try {
    removeIfExists(fs, path);
  } catch (...) {
    // The failure being reported matters more than the leftover temporary file.
  }
}

}  // namespace

void rewriteTextFile(FileSystem& fs, const std::string& path,
                     const std::function<void(TextWriter&)>& write) {
  rewriteTextFiles(fs, {TextFileRewrite{path, write}});
}

void rewriteTextFiles(FileSystem& fs, const std::vector<TextFileRewrite>& files) {
  std::size_t replaced = 0;
  try {
    for (const TextFileRewrite& file : files) {
      TextWriter writer(fs, temporaryPath(file.path));
      file.write(writer);
      writer.closeSynced();
    }
    for (; replaced < files.size(); ++replaced) {
      fs.replace(temporaryPath(files[replaced].path), files[replaced].path);
    }
  } catch (...) {
    for (std::size_t i = replaced; i < files.size(); ++i) discard(fs, temporaryPath(files[i].path));
    throw;
  }
}

void rewriteRandomFile(FileSystem& fs, const std::string& path, int recordLength,
                       const std::function<void(RandomFile&)>& write) {
  rewriteRandomFile(fs, path, temporaryPath(path), recordLength, write);
}

void rewriteRandomFile(FileSystem& fs, const std::string& path, const std::string& temp,
                       int recordLength, const std::function<void(RandomFile&)>& write) {
  try {
    removeIfExists(fs, temp);
    {
      RandomFile file(fs, temp, recordLength);
      write(file);
      file.sync();
    }
    fs.replace(temp, path);
  } catch (...) {
    discard(fs, temp);
    throw;
  }
}

void removeIfExists(FileSystem& fs, const std::string& path) {
  try {
    fs.remove(path);
  } catch (const Failure& failure) {
    if (failure.code() != err::kFileNotFound) throw;
  }
}

}  // namespace zorp
