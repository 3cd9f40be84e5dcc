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
  int shown = 0;  // cells past it still hold what was under the reply
  for (;;) {
    drawReply(editor.text(), under, editor.cursor(), shown);
    shown = static_cast<int>(editor.text().size());
    refresh();
    LineEditor::Result result = editor.feed(keyboard_.readKey());
    if (result == LineEditor::Result::kDone) break;
    if (result == LineEditor::Result::kBeep) beep();
  }
  endReply(editor.text());
  return editor.text();
}

// What the screen holds where the reply may go (blanks below the last row).
std::string Console::cellsUnderReply() const {
  std::string under;
  for (int i = 0; i < kReplyCells; ++i) {
    int position = replyColumn_ - 1 + i;
    under += static_cast<char>(
        screen_.cell(replyRow_ + position / kScreenColumns, position % kScreenColumns + 1));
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
// their old content back), scrolling when it runs past the last row.
// Draws the reply over the cells it may cover; only the cells up to the longer
// of the reply and the `shown` one before it can have changed, unless the
// screen scrolled.
void Console::drawReply(const std::string& text, const std::string& under, int cursor, int shown) {
  int length = static_cast<int>(text.size());
  int lastRow = replyRow_ + (replyColumn_ - 1 + length) / kScreenColumns;
  int cells = std::max(length, shown);
  for (; lastRow > kScreenRows; --lastRow, --replyRow_) {
    screen_.scrollUp();
    cells = kReplyCells;
  }
  for (int i = 0; i < std::min(cells, kReplyCells); ++i) {
    int position = replyColumn_ - 1 + i;
    char c = i < length ? text[i] : under[i];
    screen_.putCell(replyRow_ + position / kScreenColumns, position % kScreenColumns + 1,
                    static_cast<unsigned char>(c));
  }
  int position = replyColumn_ - 1 + cursor;
  screen_.moveCursor(replyRow_ + position / kScreenColumns, position % kScreenColumns + 1);
}

}  // namespace zorp
