#pragma once
// The ANSI mirror of the screen model (the terminal backend's own; programs use terminal.h).

#include <cstdint>
#include <string>

#include "frame/terminal.h"

namespace zorp {

// Mirrors the model with ANSI sequences: changed rows only, one write per
// refresh. With `events`, every event redraws the whole screen, and a
// terminal too small for the screen gets the notice instead until it is large again.
class AnsiMirror : public ScreenMirror {
 public:
  AnsiMirror(int fd, TerminalEvents* events);

  void refresh(const ScreenModel& screen) override;
  void beep() override;
  void close(const ScreenModel& screen, bool handingOff) override;

  // For the key wait: takes the pending events (the screen or the notice drawn
  // again); true while the terminal is too small for keys to be read.
  bool settle();

 private:
  void takeEvents();
  void draw(const ScreenModel& screen);
  void drawRow(const ScreenModel& screen, int r, std::string& out);
  void showNotice();

  int fd_;
  TerminalEvents* events_;
  const ScreenModel* model_ = nullptr;  // the model of the last refresh
  TerminalSize size_;
  bool small_ = false;
  bool noticeShown_ = false;
  bool drawn_ = false;  // false: the next draw clears the terminal and writes every row
  std::uint64_t version_ = 0;
  std::string shown_[kScreenRows];
};

}  // namespace zorp
