#pragma once
// The screen model: the one truth about the 80 by 25 screen, the cursor and the
// print position. Cells hold code page 437 codes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zorp {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;
constexpr unsigned char kTemplateCell = 176;  // the light shaded block
constexpr unsigned char kCursorLeft = 29;     // printed: cursor one cell left

// Receives each line of the screen when it is completed: ended by a line end
// or by wrapping at the width, or left open when the screen is cleared or
// the cursor is placed elsewhere. The line is its cells up to the last one
// that is not blank, as code page 437 bytes, valid during the call.
class LineListener {
 public:
  virtual ~LineListener() = default;
  virtual void lineCompleted(std::string_view line) = 0;
};

class ScreenModel {
 public:
  ScreenModel();

  // The completed lines go to `listener` (null: nowhere; the model keeps none).
  void setLineListener(LineListener* listener) { listener_ = listener; }

  void clear();                     // blanks, cursor to row 1 column 1
  // The same as clear(), then column - 1 blanks (column from 1), `text` and a
  // line end written: a line on a cleared screen, done in one step when the
  // text has no control code and fits on the row.
  void clearWithLine(int column, std::string_view text);
  void locate(int row, int column); // 1-based
  // Writes characters at the cursor: CR LF ends a line (scrolling on the last
  // row); code 29 moves left; other codes are stored in the cells; at the end of
  // the width the output wraps to the next line.
  void write(std::string_view chars);
  // The same as write("\r\n").
  void endLine();
  // The same as write(text) then endLine(), in one step when the text has no
  // control code and fits on the row.
  void writeLine(std::string_view text);
  void setWidth(int columns);
  // Stores one cell without moving the cursor (line editing redraws the reply).
  void putCell(int row, int column, unsigned char code);
  // Puts the cursor at row, column (column up to width + 1) with no other effect.
  void moveCursor(int row, int column);
  // Moves every row up by one and blanks the last row; the cursor stays.
  void scrollUp();
  // True when output went to the cursor's row since its last line end, clear or locate.
  bool lineOpen() const { return lineOpen_; }

  // The cells, cursor and width as one text, and back (the state handed to the
  // next program). restore returns false and changes nothing for a bad text.
  std::string saveState() const;
  bool restoreState(std::string_view state);

  int row() const { return row_; }
  int column() const { return column_; }
  int width() const { return width_; }
  unsigned char cell(int row, int column) const;
  // The 80 cells of a row as code page 437 bytes, trailing blanks included (trimmedRow drops them).
  std::string rowText(int row) const;
  // The 80 cells of a row (1 to 25) without a copy, valid until the model changes.
  std::string_view rowView(int row) const {
    return {reinterpret_cast<const char*>(cells_[row - 1].data()), kScreenColumns};
  }
  std::string trimmedRow(int row) const;
  // The whole screen as 25 trimmed rows joined by "\n" (UTF-8), for test failures.
  std::string dump() const;

  // Counts changes, so a backend knows when to redraw.
  std::uint64_t version() const { return version_; }

 private:
  void lineEnd();
  void closeOpenLine();
  void blankUsedRows();
  void putChar(unsigned char code);
  void writeControls(std::string_view chars);
  std::size_t storeRun(std::string_view chars, std::size_t i);  // plain characters, one row
  std::array<std::array<unsigned char, kScreenColumns>, kScreenRows> cells_;
  std::array<int, kScreenRows> used_{};  // per row: the cells from here on are blank
  int usedRows_ = 0;                     // the rows from here on are all blank
  void noteUsed(int row, int cells);     // 1-based row; its first `cells` cells may be in use
  std::size_t trimmedLength(int row) const;
  void keepRow(int row);                 // the row, trimmed, to the listener as a completed line
  int row_ = 1;
  int column_ = 1;
  int width_ = kScreenColumns;
  LineListener* listener_ = nullptr;
  std::uint64_t version_ = 0;
  bool lineOpen_ = false;
};

// Code page 437 to UTF-8 and back (for the suite's characters; others map to "?").
// Runs of printable ASCII are copied as they stand, without a table.
std::string cp437ToUtf8(std::string_view bytes);
// The same appended to `out`.
void appendCp437AsUtf8(std::string& out, std::string_view bytes);
// The same written at `out`, which has room for kMaxUtf8PerCode bytes per
// code; returns the end of what was written.
constexpr std::size_t kMaxUtf8PerCode = 3;
char* cp437ToUtf8(std::string_view bytes, char* out);
std::string utf8ToCp437(std::string_view text);
// The length of a UTF-8 sequence from its first byte (0 for a byte that cannot start one).
int utf8SequenceLength(unsigned char lead);
// The code page 437 code of one whole UTF-8 sequence; -1 when it has none.
int cp437FromUtf8(std::string_view sequence);

}  // namespace zorp
