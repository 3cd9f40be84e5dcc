// Sequential text files: lines ended by CR LF, the data ended by one byte 26.

#include <algorithm>

#include "frame/errors.h"
#include "frame/files.h"

namespace zorp {

namespace {

constexpr char kEndOfFile = 26;
constexpr std::size_t kFlushSize = 4096;
constexpr std::uint64_t kReadPiece = 65536;

bool skippedBeforeItem(int c) { return c == ' ' || c == '\t' || c == '\n'; }

// Releases the handle of an operation that failed: the first failure is the one reported.
void closeAfterFailure(FileSystem& fs, FileHandle handle) {
  // The handler is empty so that a close that fails too cannot replace the failure the caller is
  // about to rethrow.
  try {
    fs.close(handle);
  } catch (...) {
  }
}

}  // namespace

TextReader::TextReader(FileSystem& fs, const std::string& path)
    : fs_(fs), handle_(fs.open(path, OpenMode::kInput)) {
  try {
    fileSize_ = fs_.size(handle_);
    refill();
  } catch (...) {
    // A constructor that throws gets no destructor call, so the handle has to be released here.
    closeAfterFailure(fs_, handle_);
    open_ = false;
    throw;
  }
}

// The next piece of the file; a file is never held whole, whatever its size.
void TextReader::refill() {
  data_.clear();
  pos_ = 0;
  // Once set, ended_ stays set, so peeking again at the end does no more reading.
  if (ended_ || nextOffset_ >= fileSize_) {
    ended_ = true;
    return;
  }
  if (!open_) throw Failure(err::kBadFileNumber);
  data_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_ - nextOffset_, kReadPiece)));
  std::size_t got = fs_.read(handle_, nextOffset_, reinterpret_cast<std::uint8_t*>(data_.data()),
                             data_.size());
  // A read may give fewer bytes than asked; the offset moves by what came, and the next piece
  // starts there.
  data_.resize(got);
  nextOffset_ += got;
  if (got == 0) ended_ = true;
  std::size_t end = data_.find(kEndOfFile);
  if (end != std::string::npos) {
    data_.resize(end);
    // With a mark at byte 10 of a 200000-byte file, the first piece shrinks to 10 bytes and
    // fileSize_ drops to 65536, so the next refill ends the file.
    fileSize_ = nextOffset_;  // nothing after the mark is data
  }
}

void TextReader::append(std::string& text, int c) const {
  if (text.size() >= kMaxTextItem) throw Failure(err::kStringTooLong);
  text += static_cast<char>(c);
}

TextReader::~TextReader() {
  try {
    close();
  } catch (...) {
    // A destructor never throws; close() reports a failing close.
  }
}

int TextReader::peek() {
  if (pos_ >= data_.size()) refill();
  // The cast keeps byte 255 apart from the -1 that means the end.
  return pos_ < data_.size() ? static_cast<unsigned char>(data_[pos_]) : -1;
}

int TextReader::next() {
  int c = peek();
  if (c >= 0) ++pos_;
  return c;
}

// Takes one item and the single separator after it. From "A,B" in quotes, a blank, a comma and 7,
// the first call gives A,B and the second gives 7. A carriage return is not skipped in front, so
// an empty line gives an empty item.
std::string TextReader::readItem() {
  while (skippedBeforeItem(peek())) next();
  if (peek() < 0) throw Failure(err::kInputPastEnd);
  std::string item;
  if (peek() == '"') {
    next();
    while (peek() >= 0 && peek() != '"') append(item, next());
    // Steps over the closing quote; where the data ended without one, next() changes nothing.
    next();
    while (peek() == ' ' || peek() == '\t') next();
  } else {
    while (peek() >= 0 && peek() != ',' && peek() != '\r' && peek() != '\n') {
      append(item, next());
    }
    while (!item.empty() && item.back() == ' ') item.pop_back();
  }
  if (peek() == ',') {
    next();
  } else if (peek() == '\r') {
    next();
    if (peek() == '\n') next();
  } else if (peek() == '\n') {
    next();
  }
  return item;
}

double TextReader::readNumber() { return textToNumber(readItem()); }

std::string TextReader::readLine() {
  if (peek() < 0) throw Failure(err::kInputPastEnd);
  std::string line;
  while (peek() >= 0 && peek() != '\r' && peek() != '\n') append(line, next());
  // A last line without an ending is still returned, since next() then gives -1.
  if (next() == '\r' && peek() == '\n') next();
  return line;
}

bool TextReader::atEnd() { return peek() < 0; }

void TextReader::close() {
  if (!open_) return;
  // Cleared before the close, so the destructor does not close the handle again after a failure.
  open_ = false;
  fs_.close(handle_);
}

TextWriter::TextWriter(FileSystem& fs, const std::string& path, OpenMode mode)
    : fs_(fs), handle_(fs.open(path, mode == OpenMode::kAppend ? mode : OpenMode::kOutput)) {
  if (mode != OpenMode::kAppend) return;
  try {
    std::string old(static_cast<std::size_t>(fs_.size(handle_)), '\0');
    old.resize(fs_.read(handle_, 0, reinterpret_cast<std::uint8_t*>(old.data()), old.size()));
    // Without a mark, find gives the largest value and the size wins: five bytes ending in a mark
    // give offset 4, five without one give 5.
    offset_ = std::min(old.find(kEndOfFile), old.size());  // new data goes over the old mark
  } catch (...) {
    closeAfterFailure(fs_, handle_);
    throw;
  }
}

TextWriter::TextWriter(FileSystem& fs, FileHandle handle) : fs_(fs), handle_(handle) {}

TextWriter::~TextWriter() {
  try {
    finish(false);
  } catch (...) {
    // A destructor never throws; close() reports write failures.
  }
}

void TextWriter::emit(std::string_view chars) {
  if (!open_) throw Failure(err::kBadFileNumber);
  pending_.append(chars);
  for (char c : chars) {
    // A carriage return restarts the column count and a line feed leaves it alone.
    if (c == '\r') column_ = 1;
    else if (c != '\n') ++column_;
  }
  // Text with a line feed is written out at once; an unfinished line waits until 4096 bytes are
  // pending.
  if (chars.find('\n') != std::string_view::npos || pending_.size() >= kFlushSize) flush();
}

void TextWriter::flush() {
  if (pending_.empty()) return;
  std::string out;
  // Emptied before the write, so finish() does not send the same bytes again after a failure.
  out.swap(pending_);
  fs_.write(handle_, offset_, reinterpret_cast<const std::uint8_t*>(out.data()), out.size());
  offset_ += out.size();
}

void TextWriter::finish(bool syncFirst) {
  if (!open_) return;
  // Cleared first, so the destructor does nothing after a finish that threw.
  open_ = false;
  try {
    flush();
    const std::uint8_t mark = kEndOfFile;
    fs_.write(handle_, offset_, &mark, 1);
    ++offset_;
    // Comes after the mark, so the sync covers the mark as well.
    if (syncFirst) fs_.sync(handle_);
  } catch (...) {
    closeAfterFailure(fs_, handle_);
    throw;
  }
  fs_.close(handle_);
}

void TextWriter::close() { finish(false); }

void TextWriter::closeSynced() { finish(true); }

void TextWriter::sync() {
  if (!open_) throw Failure(err::kBadFileNumber);
  // No end mark is written here; only finish() adds it.
  flush();
  fs_.sync(handle_);
}

}  // namespace zorp
