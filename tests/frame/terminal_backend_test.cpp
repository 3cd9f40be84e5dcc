// The terminal backend's keyboard and mirrors over pipes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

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

TEST(PlainMirror, CompletedLinesAsText) {
  Pipe out;
  auto mirror = makePlainMirror(out.writeEnd());
  ScreenModel screen;
  screen.write("one\r\n\xb0two");
  mirror->refresh(screen);
  screen.clear();  // shown as a line break
  screen.write("open");
  mirror->close(screen, false);
  out.closeWrite();
  EXPECT_EQ(out.drain(), "one\n\xe2\x96\x91two\nopen\n");
}

TEST(PlainMirror, AHandOffLeavesTheOpenLineToTheNextProgram) {
  Pipe out;
  auto mirror = makePlainMirror(out.writeEnd());
  ScreenModel screen;
  screen.write("done\r\nopen");
  mirror->close(screen, true);
  out.closeWrite();
  EXPECT_EQ(out.drain(), "done\n");
}

}  // namespace
}  // namespace zorp
