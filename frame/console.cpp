// The console: print statements on the screen model, keys, line replies, templates.

#include "frame/console.h"

#include <algorithm>

namespace zorp {
namespace {
constexpr int kMaxReply = 255;
constexpr int kReplyCells = kMaxReply + 1;  // the reply and the cursor cell behind it
}  // namespace

Console::Console(Keyboard& keyboard, ScreenMirror* mirror) : keyboard_(keyboard), mirror_(mirror) {
  if (mirror_) screen_.setLineListener(mirror_->lineListener());
}

void Console::setWidth(int columns) { screen_.setWidth(columns); }

void Console::clear() {
  screen_.clear();
  outputChanged();
}

// On a cleared screen the zone step of at15 goes to column 15 unless the
// width ends before it; then the general path is taken.
void Console::clearAt15(std::string_view text) {
  if (width() <= kZoneWidth) {
    clear();
    at15(text);
    return;
  }
  screen_.clearWithLine(kZoneWidth + 1, text);
  outputChanged();
}

void Console::printLine(std::string_view text) {
  screen_.writeLine(text);
  outputChanged();
}

void Console::locate(int row, int column) { screen_.locate(row, column); }

void Console::emit(std::string_view chars) {
  screen_.write(chars);
  outputChanged();
}

void Console::emitLineEnd() {
  screen_.endLine();
  outputChanged();
}

void Console::refresh() {
  if (mirror_) mirror_->refresh(screen_);
}

void Console::beep() {
  ++beeps_;
  if (mirror_) mirror_->beep();
}

void Console::restoreScreen(std::string_view state) { screen_.restoreState(state); }

std::string Console::readKey() {
  refresh();
  int key = keyboard_.readKey();
  return std::string(1, key >= 0 && key < 256 ? static_cast<char>(key) : '\0');
}

bool Console::keyWaiting() { return keyboard_.keyWaiting(); }

void Console::blankLines(int n) {
  for (int i = 0; i < n; ++i) blank();
}

void Console::templateWalkBack(int cells) {
  emit(std::string(cells, static_cast<char>(kTemplateCell)));
  emit(std::string(cells, static_cast<char>(kCursorLeft)));
}

void Console::templateLineAbove(int cells, int firstColumn) {
  emit(std::string(cells, static_cast<char>(kTemplateCell)));
  newline();
  locate(row() - 1, firstColumn);
}

std::string Console::readLine(std::string_view prompt) {
  emit(prompt);
  if (screen_.column() > screen_.width()) newline();
  replyRow_ = screen_.row();
  replyColumn_ = screen_.column();
  std::string under = cellsUnderReply();
  LineEditor editor(replyColumn_, kMaxReply);
  std::string shown;  // the reply as the cells show it
  for (;;) {
    drawReply(editor.text(), shown, under, editor.cursor());
    shown = editor.text();
    refresh();
    LineEditor::Result result = editor.feed(keyboard_.readKey());
    if (result == LineEditor::Result::kDone) break;
    if (result == LineEditor::Result::kBeep) beep();
  }
  endReply(editor.text());
  return editor.text();
}

// What the screen holds where the reply may go (blanks below the last row),
// copied row piece by row piece.
std::string Console::cellsUnderReply() const {
  std::string under(kReplyCells, ' ');
  int row = replyRow_ + (replyColumn_ - 1) / kScreenColumns;
  int column = (replyColumn_ - 1) % kScreenColumns;
  for (int i = 0; i < kReplyCells && row <= kScreenRows; ++row, column = 0) {
    std::string_view cells = screen_.rowView(row).substr(static_cast<std::size_t>(column));
    std::size_t n = std::min(cells.size(), static_cast<std::size_t>(kReplyCells - i));
    under.replace(static_cast<std::size_t>(i), n, cells.substr(0, n));
    i += static_cast<int>(n);
  }
  return under;
}

// The line end behind the reply: the cursor goes to the start of the next line.
// Each full row of a longer reply is ended too, so that it counts as a completed line.
void Console::endReply(const std::string& text) {
  int end = replyColumn_ - 1 + static_cast<int>(text.size());
  int row = replyRow_ + end / kScreenColumns, column = end % kScreenColumns + 1;
  if (column == 1 && !text.empty()) --row, column = kScreenColumns + 1;
  for (int full = replyRow_; full < row; ++full) {
    screen_.moveCursor(full, kScreenColumns + 1);
    screen_.write("\r\n");
  }
  screen_.moveCursor(row, column);
  screen_.write("\r\n");
  refresh();
}

// Shows the reply over the cells it covers (the cells it no longer covers get
// their old content back), scrolling when it runs past the last row. The cells
// before the first character that differs from the `shown` reply hold it
// already: only those from there up to the longer of the two can change,
// unless the screen scrolled.
void Console::drawReply(const std::string& text, const std::string& shown, const std::string& under,
                        int cursor) {
  int length = static_cast<int>(text.size());
  int lastRow = replyRow_ + (replyColumn_ - 1 + length) / kScreenColumns;
  int cells = std::max(length, static_cast<int>(shown.size()));
  auto same = std::mismatch(text.begin(), text.begin() + std::min(text.size(), shown.size()),
                            shown.begin());
  int first = static_cast<int>(same.first - text.begin());
  for (; lastRow > kScreenRows; --lastRow, --replyRow_) {
    screen_.scrollUp();
    first = 0;
    cells = kReplyCells;
  }
  for (int i = first; i < std::min(cells, kReplyCells); ++i) {
    int position = replyColumn_ - 1 + i;
    char c = i < length ? text[i] : under[i];
    screen_.putCell(replyRow_ + position / kScreenColumns, position % kScreenColumns + 1,
                    static_cast<unsigned char>(c));
  }
  int position = replyColumn_ - 1 + cursor;
  screen_.moveCursor(replyRow_ + position / kScreenColumns, position % kScreenColumns + 1);
}

}  // namespace zorp
