// The screen model on an ANSI terminal, drawn again whole after a resize or a
// resume, and a short notice in its place while the terminal is too small.

#include "frame/terminal_screen.h"

#include <cstdio>

#include "frame/terminal_signals.h"

namespace zorp {
namespace {

std::string place(int row, int column) {
  char text[24];
  std::snprintf(text, sizeof text, "\x1b[%d;%dH", row, column);
  return text;
}

}  // namespace

bool largeEnough(TerminalSize size) {
  if (size.columns <= 0 || size.rows <= 0) return true;
  return size.columns >= kScreenColumns && size.rows >= kScreenRows;
}

std::vector<std::string> smallTerminalNotice(TerminalSize size) {
  std::vector<std::string> lines = {
      "The window is too small.",
      "It needs " + std::to_string(kScreenColumns) + " columns",
      "by " + std::to_string(kScreenRows) + " rows; it has",
      std::to_string(size.columns) + " by " + std::to_string(size.rows) + ".",
      "Please make it larger.",
  };
  std::size_t width = size.columns > 0 ? static_cast<std::size_t>(size.columns) : 0;
  std::size_t rows = size.rows > 0 ? static_cast<std::size_t>(size.rows) : 0;
  if (lines.size() > rows) lines.resize(rows);
  for (std::string& line : lines)
    if (line.size() > width) line.resize(width);
  return lines;
}

AnsiMirror::AnsiMirror(int fd, TerminalEvents* events) : fd_(fd), events_(events) {
  if (events_) {
    size_ = events_->size();
    small_ = !largeEnough(size_);
  }
}

void AnsiMirror::takeEvents() {
  if (!events_ || !events_->takeEvent()) return;
  size_ = events_->size();
  small_ = !largeEnough(size_);
  noticeShown_ = false;
  drawn_ = false;
}

void AnsiMirror::refresh(const ScreenModel& screen) {
  model_ = &screen;
  takeEvents();
  if (small_) {
    showNotice();
    return;
  }
  draw(screen);
}

bool AnsiMirror::settle() {
  takeEvents();
  if (small_)
    showNotice();
  else if (model_)
    draw(*model_);
  return small_;
}

void AnsiMirror::draw(const ScreenModel& screen) {
  if (drawn_ && screen.version() == version_) return;
  std::string out = "\x1b[?25l";
  if (!drawn_) out += "\x1b[H\x1b[2J";
  for (int r = 1; r <= kScreenRows; ++r) drawRow(screen, r, out);
  int column = screen.column() > kScreenColumns ? kScreenColumns : screen.column();
  out += place(screen.row(), column) + "\x1b[?25h";
  writeAll(fd_, out);
  drawn_ = true;
  version_ = screen.version();
}

void AnsiMirror::drawRow(const ScreenModel& screen, int r, std::string& out) {
  std::string_view row = screen.rowView(r);  // compared in place: most rows stay as shown
  std::string& old = shown_[r - 1];
  if (drawn_ && row == old) return;
  out += place(r, 1);
  appendCp437AsUtf8(out, row);
  old.assign(row);
}

void AnsiMirror::showNotice() {
  if (noticeShown_) return;
  std::string out = "\x1b[?25l\x1b[H\x1b[2J";
  int row = 1;
  for (const std::string& line : smallTerminalNotice(size_)) out += place(row++, 1) + line;
  writeAll(fd_, out);
  noticeShown_ = true;
  drawn_ = false;  // the screen is drawn whole when the terminal is large again
}

void AnsiMirror::beep() {
  if (!small_) writeAll(fd_, "\a");
}

void AnsiMirror::close(const ScreenModel& screen, bool handingOff) {
  refresh(screen);
  if (small_) {
    // The notice goes; the next program (or the shell) starts on a clear terminal.
    writeAll(fd_, "\x1b[H\x1b[2J\x1b[?25h");
    return;
  }
  if (!handingOff && screen.column() > 1) writeAll(fd_, "\r\n");
}

}  // namespace zorp
