// The terminal backend's keyboard and mirrors over pipes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "frame/console.h"
#include "frame/errors.h"
#include "frame/terminal.h"

namespace zorp {
namespace {

class Pipe {
 public:
  Pipe() {
    if (::pipe(fds_) != 0) throw std::runtime_error("pipe");
  }
  ~Pipe() {
    closeWrite();
    ::close(fds_[0]);
  }
  int readEnd() const { return fds_[0]; }
  int writeEnd() const { return fds_[1]; }
  void send(const std::string& bytes) {
    ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void closeWrite() {
    if (fds_[1] >= 0) ::close(fds_[1]);
    fds_[1] = -1;
  }
  // Everything written so far (the write end must be closed first).
  std::string drain() {
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds_[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    return out;
  }

 private:
  int fds_[2];
};

TEST(FdKeyboard, KeysSequencesAndTheEndOfInput) {
  Pipe in;
  auto keyboard = makeFdKeyboard(in.readEnd(), false);
  EXPECT_FALSE(keyboard->keyWaiting());
  in.send("a\x1b[D\x7f\r");
  EXPECT_TRUE(keyboard->keyWaiting());
  EXPECT_EQ(keyboard->readKey(), 'a');
  EXPECT_EQ(keyboard->readKey(), key::kLeft);
  EXPECT_EQ(keyboard->readKey(), key::kBackspace);
  EXPECT_EQ(keyboard->readKey(), key::kReturn);
  in.send("\x1b");  // a lone Esc: nothing follows within the timeout
  EXPECT_EQ(keyboard->readKey(), key::kEsc);
  in.send("\x1b[3~\n");
  EXPECT_EQ(keyboard->readKey(), key::kDelete);
  EXPECT_EQ(keyboard->readKey(), key::kLineFeed);  // on a terminal a line feed is itself
  in.closeWrite();
  EXPECT_FALSE(keyboard->keyWaiting());
  EXPECT_THROW(keyboard->readKey(), InputEnded);
  EXPECT_THROW(keyboard->readKey(), InputEnded);  // and stays ended
}

// A byte that starts a character which never comes whole is that byte after
// the timeout, not an Esc (which would erase the reply being typed).
TEST(FdKeyboard, AnUnfinishedCharacterIsNoEsc) {
  Pipe in;
  auto keyboard = makeFdKeyboard(in.readEnd(), false);
  in.send("\xe9");
  EXPECT_EQ(keyboard->readKey(), 0xe9);
  in.send("\xe2\x96");
  EXPECT_EQ(keyboard->readKey(), 0xe2);
  EXPECT_EQ(keyboard->readKey(), 0x96);
  in.send("ab");
  EXPECT_EQ(keyboard->readKey(), 'a');
  EXPECT_EQ(keyboard->readKey(), 'b');
}

TEST(FdKeyboard, PlainInputTakesLineEndsAsReturn) {
  Pipe in;
  auto keyboard = makeFdKeyboard(in.readEnd(), true);
  in.send("x\ny\r\n\r\r\x1b");
  in.closeWrite();
  const int expected[] = {'x', key::kReturn, 'y', key::kReturn, key::kReturn, key::kReturn,
                          key::kEsc};
  for (int key : expected) EXPECT_EQ(keyboard->readKey(), key);
  EXPECT_THROW(keyboard->readKey(), InputEnded);
}

TEST(AnsiMirror, ChangedRowsAndTheCursorInOneWrite) {
  Pipe out;
  auto mirror = makeAnsiMirror(out.writeEnd());
  ScreenModel screen;
  screen.write("AB\xb0");
  mirror->refresh(screen);
  mirror->refresh(screen);  // nothing changed: nothing written
  screen.locate(3, 5);
  screen.write("x");
  mirror->refresh(screen);
  out.closeWrite();
  std::string bytes = out.drain();
  std::string first = "\x1b[?25l\x1b[H\x1b[2J\x1b[1;1HAB\xe2\x96\x91" + std::string(77, ' ');
  ASSERT_EQ(bytes.substr(0, first.size()), first);
  for (int row = 2; row <= kScreenRows; ++row)
    EXPECT_NE(bytes.find("\x1b[" + std::to_string(row) + ";1H"), std::string::npos);
  std::string second = "\x1b[?25l\x1b[3;1H    x" + std::string(75, ' ') + "\x1b[3;6H\x1b[?25h";
  EXPECT_EQ(bytes.substr(bytes.size() - second.size()), second);
}

// Terminal events from a test: a size to report and a pipe to wake the key wait.
class FakeEvents : public TerminalEvents {
 public:
  int wakeFd() const override { return wake.readEnd(); }
  bool takeEvent() override {
    char buffer[16];
    while (pending > 0 && ::read(wake.readEnd(), buffer, 1) == 1) --pending;
    return event.exchange(false);
  }
  TerminalSize size() const override { return {columns.load(), rows.load()}; }
  void resize(int newColumns, int newRows) {
    columns = newColumns;
    rows = newRows;
    event = true;
    ++pending;
    wake.send("!");
  }
  std::atomic<int> columns{80}, rows{25}, pending{0};
  std::atomic<bool> event{false};
  Pipe wake;
};

TEST(SmallTerminalNotice, FitsTheWindow) {
  struct Case {
    TerminalSize size;
    std::size_t lines;
  };
  for (Case c : {Case{{60, 20}, 5}, Case{{79, 25}, 5}, Case{{12, 3}, 3}, Case{{1, 1}, 1}}) {
    auto notice = smallTerminalNotice(c.size);
    EXPECT_EQ(notice.size(), c.lines) << c.size.columns << "x" << c.size.rows;
    for (const std::string& line : notice)
      EXPECT_LE(line.size(), static_cast<std::size_t>(c.size.columns)) << line;
  }
  std::string all;
  for (const std::string& line : smallTerminalNotice({60, 20})) all += line + "\n";
  EXPECT_EQ(all,
            "The window is too small.\nIt needs 80 columns\nby 25 rows; it has\n60 by 20.\n"
            "Please make it larger.\n");
}

TEST(SmallTerminalNotice, OnlyBelowTheScreensSize) {
  EXPECT_TRUE(largeEnough({80, 25}));
  EXPECT_TRUE(largeEnough({132, 50}));
  EXPECT_TRUE(largeEnough({0, 0}));  // unknown
  EXPECT_FALSE(largeEnough({79, 25}));
  EXPECT_FALSE(largeEnough({80, 24}));
}

// A keyboard and an ANSI mirror on pipes, with events from the test.
class TerminalPair : public ::testing::Test {
 protected:
  void open() { session = makeTerminalPair(in.readEnd(), out.writeEnd(), events); }
  std::string written() {
    out.closeWrite();
    return out.drain();
  }
  // The bytes from the last clearing of the terminal on: every row drawn, `first` on row 1.
  static void expectWholeScreen(const std::string& bytes, const std::string& first) {
    std::size_t clear = bytes.rfind("\x1b[H\x1b[2J");
    ASSERT_NE(clear, std::string::npos) << "no full redraw";
    std::string redraw = bytes.substr(clear);
    EXPECT_NE(redraw.find("\x1b[1;1H" + first), std::string::npos);
    for (int row = 2; row <= kScreenRows; ++row)
      EXPECT_NE(redraw.find("\x1b[" + std::to_string(row) + ";1H"), std::string::npos) << row;
    EXPECT_EQ(redraw.find("too small"), std::string::npos);
  }
  Pipe in, out;
  FakeEvents events;
  TerminalSession session;
  ScreenModel screen;
};

// After a resize the whole screen is drawn again, not only the rows that changed;
// while the window is too small the notice stands in the screen's place.
TEST_F(TerminalPair, AResizeRedrawsTheWholeScreen) {
  open();
  screen.write("MENU");
  session.mirror->refresh(screen);
  events.resize(60, 20);
  screen.locate(2, 1);
  screen.write("BEHIND");
  session.mirror->refresh(screen);
  events.resize(80, 25);
  session.mirror->refresh(screen);
  session.mirror->refresh(screen);  // no event, no change: nothing written
  std::string bytes = written();
  std::size_t notice = bytes.find("The window is too small.");
  ASSERT_NE(notice, std::string::npos);
  std::string small = bytes.substr(0, bytes.find("\x1b[?25l", notice));
  EXPECT_EQ(small.find("BEHIND"), std::string::npos) << "the screen drawn on a small window";
  std::string again = bytes.substr(notice);
  expectWholeScreen(again, "MENU");
  EXPECT_NE(again.find("\x1b[2;1HBEHIND"), std::string::npos);
}

// A resize to another large size, or a resume, draws every row again from the model.
TEST_F(TerminalPair, AnEventOnALargeWindowRedrawsEveryRow) {
  open();
  screen.write("MENU");
  session.mirror->refresh(screen);
  events.resize(100, 30);
  session.mirror->refresh(screen);  // the model is unchanged
  std::string bytes = written();
  std::size_t before = bytes.find("\x1b[H\x1b[2J", 1);
  ASSERT_NE(before, std::string::npos) << "nothing drawn after the event";
  expectWholeScreen(bytes.substr(before), "MENU");
}

// Keys typed while the window is too small wait, in order, until it is large again.
TEST_F(TerminalPair, KeysWaitForALargeEnoughWindow) {
  events.columns = 60;
  events.rows = 20;
  open();
  session.mirror->refresh(screen);
  in.send("ab");
  EXPECT_FALSE(session.keyboard->keyWaiting());
  std::atomic<bool> grown{false};
  std::thread grow([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    grown = true;
    events.resize(80, 25);
  });
  int first = session.keyboard->readKey();
  EXPECT_TRUE(grown) << "a key was read while the window was too small";
  grow.join();
  EXPECT_EQ(first, 'a');
  EXPECT_EQ(session.keyboard->readKey(), 'b');
}

// The cells and cursor that the mirror's bytes leave on a terminal: cursor
// placement, clearing, and UTF-8 characters one cell each.
class ReplayTerminal {
 public:
  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        std::size_t end = bytes.find_first_of("HJhl", i + 2);
        ASSERT_NE(end, std::string::npos);
        std::string params = bytes.substr(i + 2, end - i - 2);
        if (bytes[end] == 'H') {
          row_ = 1, column_ = 1;
          if (!params.empty()) std::sscanf(params.c_str(), "%d;%d", &row_, &column_);
        } else if (bytes[end] == 'J') {
          EXPECT_EQ(params, "2");
          for (auto& row : cells_) row.fill(" ");
        }
        i = end + 1;
        continue;
      }
      if (bytes[i] == '\a') {
        ++i;
        continue;
      }
      std::size_t length = static_cast<std::size_t>(utf8SequenceLength(static_cast<unsigned char>(bytes[i])));
      ASSERT_GT(length, 0u);
      ASSERT_TRUE(row_ >= 1 && row_ <= kScreenRows && column_ >= 1 && column_ <= kScreenColumns)
          << "a character outside the screen at " << row_ << ";" << column_;
      cells_[row_ - 1][column_ - 1] = bytes.substr(i, length);
      ++column_;
      i += length;
    }
  }
  std::string row(int r) const {
    std::string out;
    for (const std::string& cell : cells_[r - 1]) out += cell;
    return out;
  }
  int row_ = 1, column_ = 1;

 private:
  std::array<std::array<std::string, kScreenColumns>, kScreenRows> cells_ = blank();
  static std::array<std::array<std::string, kScreenColumns>, kScreenRows> blank() {
    std::array<std::array<std::string, kScreenColumns>, kScreenRows> cells;
    for (auto& row : cells) row.fill(" ");
    return cells;
  }
};

// After each refresh the terminal shows the model cell for cell and the
// cursor where the model has it: rows made shorter, a clear, a resize to a
// small window and back, scrolling, the cursor behind the last column.
TEST(AnsiMirror, TheTerminalShowsTheModelAfterEveryRefresh) {
  Pipe in;
  FakeEvents events;
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  int out = ::fileno(file);
  TerminalSession session = makeTerminalPair(in.readEnd(), out, events);
  ScreenModel screen;
  ReplayTerminal terminal;
  off_t read = 0;
  auto shown = [&](const char* step) -> std::string {
    session.mirror->refresh(screen);
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::pread(out, buffer, sizeof buffer, read)) > 0; read += n) bytes.append(buffer, n);
    terminal.feed(bytes);
    for (int r = 1; r <= kScreenRows; ++r)
      EXPECT_EQ(terminal.row(r), cp437ToUtf8(screen.rowText(r))) << step << ", row " << r;
    EXPECT_EQ(terminal.row_, screen.row()) << step;
    EXPECT_EQ(terminal.column_, std::min(screen.column(), kScreenColumns)) << step;
    return bytes;
  };
  screen.write("MENU\r\nLONG SECOND LINE \xb0\xb0\xb0\xb0\r\nthird");
  shown("first drawing");
  screen.locate(2, 1);
  screen.write("SHORT");
  screen.locate(2, 6);
  screen.write(std::string(20, ' '));
  shown("a row made shorter");
  EXPECT_EQ(shown("nothing changed"), "");
  screen.locate(3, 71);
  screen.write("far right");
  shown("a change at the row's end");
  screen.clear();
  screen.write("after the clear \xdb");
  shown("a clear");
  events.resize(60, 20);
  session.mirror->refresh(screen);
  screen.locate(10, 30);
  screen.write("behind the notice");
  events.resize(80, 25);
  shown("a resize to a small window and back");
  for (int i = 0; i < 30; ++i) screen.write("line " + std::to_string(i) + "\r\n");
  shown("scrolling");
  screen.locate(25, 1);
  screen.write(std::string(79, 'z') + "Z");
  shown("the cursor behind the last column");
  std::fclose(file);
}

}  // namespace
}  // namespace zorp
