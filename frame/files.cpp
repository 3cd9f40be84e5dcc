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

RandomFile::RandomFile(FileSystem& fs, const std::string& path, int recordLength, OpenMode mode)
    : fs_(fs), path_(path), length_(recordLength), handle_(0) {
  if (recordLength < 1) throw Failure(err::kIllegalCall, 0, path);
  handle_ = fs_.open(path, mode);
}

RandomFile::RandomFile(FileSystem& fs, const std::string& path, FileHandle handle,
                       int recordLength)
    : fs_(fs), path_(path), length_(recordLength), handle_(handle) {}

RandomFile::~RandomFile() {
  try {
    close();
  } catch (...) {
    // A destructor never throws; close() reports a failing close.
  }
}

bool RandomFile::createdByOpen() const { return fs_.createdByOpen(handle_); }

// Records are read through a buffer of the file's record length (a failed
// read leaves the record as it was), on the stack for the usual lengths;
// a record of the file's length is written straight from its bytes.
namespace {
constexpr int kStackRecord = 256;
}  // namespace

void RandomFile::read(int r, Record& record) {
  if (!open_) throw Failure(err::kBadFileNumber, 0, path_);
  if (r < 1) throw Failure(err::kBadRecordNumber, 0, path_);
  std::uint8_t stackBuffer[kStackRecord];
  std::vector<std::uint8_t> heapBuffer;
  std::uint8_t* buffer = stackBuffer;
  if (length_ > kStackRecord) {
    heapBuffer.resize(static_cast<std::size_t>(length_));
    buffer = heapBuffer.data();
  }
  auto size = static_cast<std::size_t>(length_);
  auto offset = static_cast<std::uint64_t>(r - 1) * static_cast<std::uint64_t>(length_);
  std::size_t got = fs_.read(handle_, offset, buffer, size);
  std::fill(buffer + got, buffer + size, std::uint8_t{0});  // bytes past the end read as 0
  record.clear();
  std::copy_n(buffer, std::min(size, static_cast<std::size_t>(record.length())), record.data());
}

Record RandomFile::read(int r) {
  Record record(length_);
  read(r, record);
  return record;
}

void RandomFile::write(int r, const Record& record) {
  if (!open_) throw Failure(err::kBadFileNumber, 0, path_);
  if (r < 1) throw Failure(err::kBadRecordNumber, 0, path_);
  auto offset = static_cast<std::uint64_t>(r - 1) * static_cast<std::uint64_t>(length_);
  if (record.length() >= length_) {
    fs_.write(handle_, offset, record.data(), static_cast<std::size_t>(length_));
    return;
  }
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(length_), 0);
  std::copy(record.data(), record.data() + record.length(), buffer.begin());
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

void RandomFile::reopen() {
  close();
  handle_ = fs_.open(path_, OpenMode::kRandom);
  open_ = true;
}

namespace {

// Removes the new file of a replacement whose handle is closed already.
void abandon(FileSystem& fs, const Replacement& replacement) {
  try {
    fs.abandonReplacement(replacement.path, replacement.tag);
  } catch (...) {
    // The failure being reported matters more than the leftover temporary file.
  }
}

// Writes one new file beside `path` whole through `fill`, which takes over the
// handle and closes it; returns its replacement, ready to be put in place.
Replacement writeNew(FileSystem& fs, const std::string& path,
                     const std::function<void(FileHandle)>& fill) {
  Replacement replacement = fs.beginReplacement(path);
  try {
    fill(replacement.handle);
  } catch (...) {
    abandon(fs, replacement);
    throw;
  }
  return replacement;
}

// A text file's new file: its lines, synced and closed.
Replacement writeNew(FileSystem& fs, const TextFileRewrite& file) {
  return writeNew(fs, file.path, [&](FileHandle handle) {
    TextWriter writer(fs, handle);
    file.write(writer);
    writer.closeSynced();
  });
}

// A random file's new file: its records, synced and closed.
Replacement writeNew(FileSystem& fs, const RandomFileRewrite& file) {
  return writeNew(fs, file.path, [&](FileHandle handle) {
    RandomFile out(fs, file.path, handle, file.recordLength);
    file.write(out);
    out.sync();
    out.close();
  });
}

// The journal: each file's path and the tag of its new file, or no tag for a
// file to be deleted.
void writeJournal(FileSystem& fs, const std::string& journal,
                  const std::vector<Replacement>& replacements) {
  Replacement record = writeNew(fs, TextFileRewrite{journal, [&](TextWriter& writer) {
                                       for (const Replacement& r : replacements) {
                                         writer.print(r.path);
                                         writer.print(r.tag);
                                       }
                                     }});
  try {
    fs.finishReplacement(journal, record.tag);
  } catch (...) {
    abandon(fs, record);
    throw;
  }
}

}  // namespace

void rewriteTextFile(FileSystem& fs, const std::string& path,
                     const std::function<void(TextWriter&)>& write) {
  Replacement replacement = writeNew(fs, TextFileRewrite{path, write});
  try {
    fs.finishReplacement(path, replacement.tag);
  } catch (...) {
    abandon(fs, replacement);
    throw;
  }
}

namespace {

// Carries out the journal written just now. Some files may be done already
// when a step fails: the others are finished at once if the disk lets us,
// else the journal finishes them at the next open. The failure is reported
// either way.
void carryOut(FileSystem& fs, const std::string& journal) {
  try {
    finishJointRewrite(fs, journal);
  } catch (...) {
    try {
      finishJointRewrite(fs, journal);
    } catch (...) {
      // The journal stays and the next open finishes it.
    }
    throw;
  }
}

// Every new file written whole, then recorded in the journal, then put in
// place: a stop between two renames is finished from the journal.
template <class File>
void rewriteJointly(FileSystem& fs, const std::vector<File>& files, const std::string& journal) {
  finishJointRewrite(fs, journal);
  std::vector<Replacement> written;
  try {
    for (const File& file : files) written.push_back(writeNew(fs, file));
    writeJournal(fs, journal, written);
  } catch (...) {
    for (const Replacement& replacement : written) abandon(fs, replacement);
    throw;
  }
  carryOut(fs, journal);
}

}  // namespace

void rewriteTextFiles(FileSystem& fs, const std::vector<TextFileRewrite>& files,
                      const std::string& journal) {
  if (files.size() < 2) {
    finishJointRewrite(fs, journal);
    for (const TextFileRewrite& file : files) rewriteTextFile(fs, file.path, file.write);
    return;
  }
  rewriteJointly(fs, files, journal);
}

void rewriteRandomFiles(FileSystem& fs, const std::vector<RandomFileRewrite>& files,
                        const std::string& journal) {
  if (files.size() < 2) {
    finishJointRewrite(fs, journal);
    for (const RandomFileRewrite& file : files) {
      rewriteRandomFile(fs, file.path, file.recordLength, file.write);
    }
    return;
  }
  rewriteJointly(fs, files, journal);
}

void finishJointRewrite(FileSystem& fs, const std::string& journal) {
  if (!fs.exists(journal)) return;
  std::vector<std::pair<std::string, std::string>> renames;
  {
    TextReader reader(fs, journal);
    while (!reader.atEnd()) {
      std::string path = reader.readLine();
      renames.emplace_back(path, reader.readLine());
    }
  }
  for (const auto& [path, tag] : renames) {
    if (tag.empty()) {
      removeIfExists(fs, path);  // a missing one is gone already
      continue;
    }
    try {
      fs.finishReplacement(path, tag);
    } catch (const Failure& failure) {
      if (failure.code() != err::kFileNotFound) throw;  // renamed already
    }
  }
  fs.remove(journal);
}

void rewriteRandomFile(FileSystem& fs, const std::string& path, int recordLength,
                       const std::function<void(RandomFile&)>& write) {
  Replacement replacement = fs.beginReplacement(path);
  try {
    {
      RandomFile file(fs, path, replacement.handle, recordLength);
      write(file);
      file.sync();
    }
    fs.finishReplacement(path, replacement.tag);
  } catch (...) {
    abandon(fs, replacement);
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

void removeFilesJointly(FileSystem& fs, const std::vector<std::string>& paths,
                        const std::string& journal) {
  finishJointRewrite(fs, journal);
  std::vector<Replacement> present;
  for (const std::string& path : paths) {
    if (fs.exists(path)) present.push_back(Replacement{path, "", -1});
  }
  if (present.size() < 2) {
    for (const Replacement& file : present) removeIfExists(fs, file.path);
    return;
  }
  writeJournal(fs, journal, present);
  try {
    removeIfExists(fs, present.front().path);
  } catch (...) {
    // Nothing is gone yet: without the journal the files stay at the next open too.
    try {
      fs.remove(journal);
    } catch (...) {
      // The failure being reported matters more; the next open deletes them.
    }
    throw;
  }
  carryOut(fs, journal);
}

}  // namespace zorp
