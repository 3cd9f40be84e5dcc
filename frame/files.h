#pragma once
// Random and sequential files over the FileSystem interface. Each object owns
// its handle and closes it when destroyed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/filesystem.h"
#include "frame/print.h"
#include "frame/record.h"

namespace zorp {

// A random file of fixed-length records numbered from 1.
class RandomFile {
 public:
  // Opens (creating when missing) `path` with records of `recordLength` bytes.
  RandomFile(FileSystem& fs, const std::string& path, int recordLength = 128);
  // With OpenMode::kInput: opens `path` read only (Failure(53) when missing),
  // for a step that only reads; a write then fails.
  RandomFile(FileSystem& fs, const std::string& path, int recordLength, OpenMode mode);
  // Takes over `handle`, open on `path` (the new file of a replacement).
  RandomFile(FileSystem& fs, const std::string& path, FileHandle handle, int recordLength);
  RandomFile(const RandomFile&) = delete;
  RandomFile& operator=(const RandomFile&) = delete;
  ~RandomFile();

  int recordLength() const { return length_; }
  const std::string& path() const { return path_; }
  // True when this open created the file or found it with no bytes.
  bool createdByOpen() const;
  // Fills `record` with record r; bytes beyond the end of the file read as 0.
  void read(int r, Record& record);
  Record read(int r);
  // Writes record r as it stands; beyond the end the file grows to r x length bytes.
  void write(int r, const Record& record);
  // Reads `count` records from record `first` into `bytes` (count x length
  // bytes) in one read; bytes beyond the end of the file read as 0.
  void readRecords(int first, int count, std::uint8_t* bytes);
  // Writes `count` records from record `first` in one write (copying whole files).
  void writeRecords(int first, int count, const std::uint8_t* bytes);
  // Number of whole or partial records in the file.
  int recordCount();
  void sync();
  void close();
  // Opens `path` again for reading and writing (after a replacement put a new
  // file in place of the one this object had open).
  void reopen();
  bool isOpen() const { return open_; }

 private:
  FileSystem& fs_;
  std::string path_;
  int length_;
  FileHandle handle_;
  bool open_ = true;
};

// A sequential text file opened for input. Data ends at a byte 26 or the physical end.
constexpr std::size_t kMaxTextItem = 32767;
class TextReader {
 public:
  TextReader(FileSystem& fs, const std::string& path);  // Failure(53) when missing
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  ~TextReader();

  // The next text item: leading blanks, tabs and line feeds skipped; a quoted item
  // runs to the next quote; others to the next comma or line end, trailing blanks
  // dropped. Failure(62) when no item is left; Failure(15) for an item longer
  // than kMaxTextItem (a damaged file is read piece by piece, never whole).
  std::string readItem();
  // The next item as a number (text to number of the item).
  double readNumber();
  // The rest of the current line, unchanged (line input); Failure(62) at the end.
  std::string readLine();
  bool atEnd();
  void close();

 private:
  int peek();
  int next();
  void refill();
  void append(std::string& text, int c) const;
  FileSystem& fs_;
  FileHandle handle_;
  std::uint64_t fileSize_ = 0;
  std::uint64_t nextOffset_ = 0;  // where the next piece of the file is read from
  std::string data_;              // the piece read last; pos_ within it
  std::size_t pos_ = 0;
  bool ended_ = false;  // the byte 26 or the physical end was reached
  bool open_ = true;
};

// A sequential text file opened for output (or append). Lines end with CR LF;
// closing writes one byte 26 after the data. Print items go through ItemOutput
// with no width limit.
class TextWriter : public ItemOutput {
 public:
  TextWriter(FileSystem& fs, const std::string& path, OpenMode mode = OpenMode::kOutput);
  // Writes from the start of the file open as `handle`, which it takes over.
  TextWriter(FileSystem& fs, FileHandle handle);
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  ~TextWriter() override;  // closes (with the byte 26) if still open; never throws

  // Writes the byte 26 and closes; throws on a write failure (the handle is closed anyway).
  void close();
  // As close(), forcing the data to disk before the handle is closed.
  void closeSynced();
  // Forces the data to disk (before a rename over an older file).
  void sync();
  int column() const override { return column_; }

 protected:
  void emit(std::string_view chars) override;

 private:
  void flush();
  void finish(bool syncFirst);
  FileSystem& fs_;
  FileHandle handle_;
  std::uint64_t offset_ = 0;
  std::string pending_;  // written out at each line end, at sync and at close
  int column_ = 1;
  bool open_ = true;
};

// Rewrites a whole file safely: `write` fills a new file beside it (created
// exclusively, with the old file's permission bits and group), which then
// takes its place in one rename; a symbolic link stays and its target is
// replaced. A failure part-way leaves the old file whole and removes the new
// one; a file that is not writable is refused with 70 before anything is written.
void rewriteTextFile(FileSystem& fs, const std::string& path,
                     const std::function<void(TextWriter&)>& write);
// One file of a joint rewrite: its path and what goes into it.
struct TextFileRewrite {
  std::string path;
  std::function<void(TextWriter&)> write;
};
// Rewrites files that belong together: every new file is written whole before
// the first of them replaces its old file, so a failure while writing (a full
// disk) leaves all the old files whole. Before the renames, the save records
// them in the journal file `journal`: a run stopped between two renames is
// finished by finishJointRewrite (the next open), so the files are either all
// old or all new. A pending save of the same journal is finished first.
void rewriteTextFiles(FileSystem& fs, const std::vector<TextFileRewrite>& files,
                      const std::string& journal);
// Finishes the renames (and deletions) that the journal `journal` records, if
// there is one, and removes it. Throws when one fails (the journal stays for
// a retry).
void finishJointRewrite(FileSystem& fs, const std::string& journal);
// Put behind a file's path, names the journal of a joint rewrite of that file.
constexpr const char* kJournalMark = "~SAVE";
// One random file of a joint rewrite: its path, record length and what goes into it.
struct RandomFileRewrite {
  std::string path;
  int recordLength;
  std::function<void(RandomFile&)> write;
};
// The joint rewrite of rewriteTextFiles for random files, with the same
// journal (finished by finishJointRewrite).
void rewriteRandomFiles(FileSystem& fs, const std::vector<RandomFileRewrite>& files,
                        const std::string& journal);
// rewriteTextFile for a random file of `recordLength`-byte records.
void rewriteRandomFile(FileSystem& fs, const std::string& path, int recordLength,
                       const std::function<void(RandomFile&)>& write);

// Deletes `path` when it exists; never fails for a missing file.
void removeIfExists(FileSystem& fs, const std::string& path);
// Deletes files that belong together, as one step: with two or more of them
// there, the journal `journal` records them before the first goes, so a run
// stopped between two deletions is finished by finishJointRewrite (the next
// open). A file that cannot be deleted (other than a missing one) keeps them
// all when it is the first; after one is gone the others are tried once more
// and the journal finishes them at the next open. The failure is thrown.
void removeFilesJointly(FileSystem& fs, const std::vector<std::string>& paths,
                        const std::string& journal);

}  // namespace zorp
