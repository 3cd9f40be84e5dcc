// The screen model: cells, cursor, print position, scrolling and the completed lines.

#include "frame/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "frame/errors.h"

namespace zorp {
namespace {
constexpr unsigned char kBlank = ' ';
constexpr unsigned char kTab = 9;
constexpr unsigned char kBell = 7;
constexpr int kTabStop = 8;
constexpr const char* kStateTag = "Z1";
}  // namespace

ScreenModel::ScreenModel() {
  for (auto& row : cells_) row.fill(kBlank);
}

void ScreenModel::clear() {
  closeOpenLine();
  blankUsedRows();
  row_ = 1;
  column_ = 1;
  ++version_;
}

void ScreenModel::blankUsedRows() {
  for (int r = 0; r < usedRows_; ++r) {
    if (used_[r] == 0) continue;
    cells_[r].fill(kBlank);  // the whole row at once: quicker than its used cells
    used_[r] = 0;
  }
  usedRows_ = 0;
}

void ScreenModel::locate(int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns)
    throw Failure(err::kIllegalCall);
  closeOpenLine();
  row_ = row;
  column_ = column;
  ++version_;
}

void ScreenModel::setWidth(int columns) {
  width_ = std::clamp(columns, 1, kScreenColumns);
  column_ = std::min(column_, width_ + 1);  // a full line stays full
  ++version_;
}

// The first `end` cells up to the last one that is not blank; trailing blanks
// are skipped eight cells at a time, as rows are mostly blank.
static std::size_t trimmedLength(const char* cells, std::size_t end) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
  for (std::uint64_t word; end >= 8; end -= 8) {
    std::memcpy(&word, cells + end - 8, 8);
    if (word != kEightBlanks) break;
  }
  while (end > 0 && cells[end - 1] == ' ') --end;
  return end;
}

// Codes that write() does not simply store in a cell (all of them below a blank).
static bool isControl(unsigned char code) {
  return code < kBlank &&
         (code == '\r' || code == '\n' || code == kCursorLeft || code == kTab || code == kBell);
}

// True when one of the eight bytes of `word` is below a blank.
static bool holdsCodeBelowBlank(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighBits = 0x8080808080808080ULL;
  return ((word - kOnes * kBlank) & ~word & kHighBits) != 0;
}

// How many of the first `room` characters come before the first control code;
// eight characters are tested at a time (the last eight overlapping the others)
// while none of them is below a blank.
static std::size_t plainPrefix(const char* chars, std::size_t room) {
  std::size_t n = 0;
  if (room >= 8) {
    std::uint64_t word;
    for (; n + 8 <= room; n += 8) {
      std::memcpy(&word, chars + n, 8);
      if (holdsCodeBelowBlank(word)) break;
    }
    if (n + 8 > room) {
      std::memcpy(&word, chars + room - 8, 8);
      if (!holdsCodeBelowBlank(word)) return room;
    }
  }
  while (n < room && !isControl(static_cast<unsigned char>(chars[n]))) ++n;
  return n;
}

// Copies n cells; a run of 8 to 16 cells (most print items) as two overlapping
// words, a shorter one cell by cell.
static void copyCells(unsigned char* to, const char* from, std::size_t n) {
  if (n >= 8 && n <= 16) {
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n < 8) {
    for (std::size_t i = 0; i < n; ++i) to[i] = static_cast<unsigned char>(from[i]);
  } else {
    std::memcpy(to, from, n);
  }
}

void ScreenModel::noteUsed(int row, int cells) {
  used_[row - 1] = std::max(used_[row - 1], cells);
  usedRows_ = std::max(usedRows_, row);
}

// Stores the run of plain characters at chars[i] that fits on the row; returns its length.
[[gnu::always_inline]] inline std::size_t ScreenModel::storeRun(std::string_view chars, std::size_t i) {
  std::size_t room = std::min(static_cast<std::size_t>(width_ - column_ + 1), chars.size() - i);
  const char* run = chars.data() + i;
  std::size_t n = plainPrefix(run, room);
  copyCells(cells_[row_ - 1].data() + (column_ - 1), run, n);
  noteUsed(row_, column_ - 1 + static_cast<int>(n));
  column_ += static_cast<int>(n);
  if (n > 0) lineOpen_ = true;
  return n;
}

void ScreenModel::write(std::string_view chars) {
  // Most writes are one print item that fits on the row.
  std::size_t n = chars.size();
  if (n > 0 && column_ <= width_ && n <= static_cast<std::size_t>(width_ - column_ + 1) &&
      plainPrefix(chars.data(), n) == n) {
    copyCells(cells_[row_ - 1].data() + (column_ - 1), chars.data(), n);
    noteUsed(row_, column_ - 1 + static_cast<int>(n));
    column_ += static_cast<int>(n);
    lineOpen_ = true;
    ++version_;
    return;
  }
  writeControls(chars);
}

// The blanks before the text are what the clear left in row 1: only the text
// is stored, and row 1 is kept as the completed line, as the line end would.
void ScreenModel::clearWithLine(int column, std::string_view text) {
  column = std::max(column, 1);
  std::size_t cells = static_cast<std::size_t>(column - 1) + text.size();
  if (cells > static_cast<std::size_t>(width_) || plainPrefix(text.data(), text.size()) != text.size()) {
    clear();
    write(std::string(static_cast<std::size_t>(column - 1), static_cast<char>(kBlank)));
    write(text);
    endLine();
    return;
  }
  closeOpenLine();
  blankUsedRows();
  copyCells(cells_[0].data() + (column - 1), text.data(), text.size());
  if (cells > 0) noteUsed(1, static_cast<int>(cells));
  keepRow(1);
  lineOpen_ = false;
  row_ = 2;
  column_ = 1;
  version_ += 4;  // as many changes as the clear, the two writes and the line end count
}

// Any characters: runs of plain ones, controls, wrapping at the width.
void ScreenModel::writeControls(std::string_view chars) {
  for (std::size_t i = 0; i < chars.size();) {
    auto code = static_cast<unsigned char>(chars[i]);
    if (!isControl(code) && column_ <= width_) {
      i += storeRun(chars, i);
      continue;
    }
    ++i;
    if (code == '\r') {
      if (i < chars.size() && chars[i] == '\n') ++i;
      lineEnd();
    } else if (code == '\n') {
      lineEnd();
    } else if (code == kCursorLeft) {
      column_ = std::max(1, std::min(column_, width_ + 1) - 1);
    } else if (code == kTab) {
      do putChar(kBlank);
      while ((column_ - 1) % kTabStop != 0 && column_ <= width_);
    } else if (code != kBell) {
      putChar(code);
    }
  }
  ++version_;
}

void ScreenModel::endLine() {
  lineEnd();
  ++version_;
}

void ScreenModel::writeLine(std::string_view text) {
  std::size_t n = text.size();
  if (column_ > width_ || n > static_cast<std::size_t>(width_ - column_ + 1) ||
      plainPrefix(text.data(), n) != n) {
    write(text);
    endLine();
    return;
  }
  if (n > 0) {
    copyCells(cells_[row_ - 1].data() + (column_ - 1), text.data(), n);
    noteUsed(row_, column_ - 1 + static_cast<int>(n));
    column_ += static_cast<int>(n);
  }
  lineEnd();
  version_ += 2;  // as many changes as the write and the line end count
}

void ScreenModel::putChar(unsigned char code) {
  if (column_ > width_) lineEnd();
  cells_[row_ - 1][column_ - 1] = code;
  noteUsed(row_, column_);
  ++column_;
  lineOpen_ = true;
}

void ScreenModel::lineEnd() {
  keepRow(row_);
  lineOpen_ = false;
  column_ = 1;
  if (row_ == kScreenRows)
    scrollUp();
  else
    ++row_;
}

void ScreenModel::keepRow(int row) {
  if (listener_ == nullptr) return;
  const char* cells = reinterpret_cast<const char*>(cells_[row - 1].data());
  listener_->lineCompleted(std::string_view(cells, trimmedLength(row)));
}

void ScreenModel::closeOpenLine() {
  if (!lineOpen_) return;
  keepRow(row_);
  lineOpen_ = false;
}

void ScreenModel::putCell(int row, int column, unsigned char code) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) return;
  cells_[row - 1][column - 1] = code;
  noteUsed(row, column);
  ++version_;
}

void ScreenModel::moveCursor(int row, int column) {
  row_ = std::clamp(row, 1, kScreenRows);
  column_ = std::clamp(column, 1, width_ + 1);
  ++version_;
}

void ScreenModel::scrollUp() {
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(kBlank);
  std::move(used_.begin() + 1, used_.end(), used_.begin());
  used_.back() = 0;
  usedRows_ = std::max(usedRows_ - 1, 0);
  ++version_;
}

unsigned char ScreenModel::cell(int row, int column) const {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) return kBlank;
  return cells_[row - 1][column - 1];
}

std::string ScreenModel::rowText(int row) const {
  if (row < 1 || row > kScreenRows) return std::string(kScreenColumns, ' ');
  const auto& cells = cells_[row - 1];
  return std::string(cells.begin(), cells.end());
}

std::string ScreenModel::trimmedRow(int row) const {
  if (row < 1 || row > kScreenRows) return {};
  return std::string(reinterpret_cast<const char*>(cells_[row - 1].data()), trimmedLength(row));
}

// The cells of a row up to its last one that is not blank.
std::size_t ScreenModel::trimmedLength(int row) const {
  return zorp::trimmedLength(reinterpret_cast<const char*>(cells_[row - 1].data()),
                             static_cast<std::size_t>(used_[row - 1]));
}

std::string ScreenModel::dump() const {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    if (r > 1) out += '\n';
    out += cp437ToUtf8(trimmedRow(r));
  }
  return out;
}

std::string ScreenModel::saveState() const {
  char head[48];
  std::snprintf(head, sizeof head, "%s;%d;%d;%d;", kStateTag, row_, column_, width_);
  std::string out = head;
  static const char* kHex = "0123456789abcdef";
  for (const auto& row : cells_)
    for (unsigned char c : row) {
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  return out;
}

namespace {
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

bool ScreenModel::restoreState(std::string_view state) {
  int row = 0, column = 0, width = 0, used = 0;
  std::string head(state.substr(0, 40));
  if (std::sscanf(head.c_str(), "Z1;%d;%d;%d;%n", &row, &column, &width, &used) != 3 || used == 0)
    return false;
  std::string_view hex = state.substr(used);
  if (hex.size() != 2u * kScreenRows * kScreenColumns) return false;
  if (row < 1 || row > kScreenRows || width < 1 || width > kScreenColumns || column < 1 ||
      column > width + 1)
    return false;
  decltype(cells_) cells;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = hexValue(hex[i]), low = hexValue(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    std::size_t n = i / 2;
    cells[n / kScreenColumns][n % kScreenColumns] = static_cast<unsigned char>(high * 16 + low);
  }
  cells_ = cells;
  used_.fill(kScreenColumns);
  usedRows_ = kScreenRows;
  row_ = row;
  column_ = column;
  width_ = width;
  lineOpen_ = column > 1;  // the line the last program left open is still to be completed
  ++version_;
  return true;
}

}  // namespace zorp
