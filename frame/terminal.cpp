// The terminal backend: raw mode restored on every exit path, keys from
// standard input, the screen model mirrored in ANSI (or as plain lines).

#include "frame/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/errors.h"

namespace zorp {
namespace {

constexpr int kEscTimeoutMs = 50;

struct termios gSaved;
volatile std::sig_atomic_t gRaw = 0;

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void onSignal(int signal) {
  restoreTerminal();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void enterRawMode() {
  if (tcgetattr(STDIN_FILENO, &gSaved) != 0) return;
  struct termios raw = gSaved;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON | INLCR | IGNCR);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Ctrl-C still interrupts; suspending or quitting with the terminal raw would not
  // restore it, so those keys arrive as ordinary control keys.
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
  gRaw = 1;
  static bool registered = false;
  if (registered) return;
  registered = true;
  std::atexit(restoreTerminal);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGABRT, SIGSEGV, SIGBUS, SIGFPE})
    std::signal(signal, onSignal);
}

// Keys from a file descriptor, one byte read at a time so that nothing typed
// ahead is lost when the program hands over to the next one.
class FdKeyboard : public Keyboard {
 public:
  FdKeyboard(int fd, bool plain) : fd_(fd), plain_(plain) {}

  int readKey() override {
    for (;;) {
      DecodedKey decoded = decodeKey(pending_);
      if (decoded.length > 0) return take(decoded);
      // Nothing more within the timeout: a lone Esc, or a byte that starts a
      // character never completed, which stands for itself.
      if (!pending_.empty() && !byteWithin(kEscTimeoutMs))
        return take({static_cast<unsigned char>(pending_[0]), 1});
      if (!readByte()) {
        if (pending_.empty()) throw InputEnded{};
        return take({static_cast<unsigned char>(pending_[0]), 1});
      }
    }
  }

  bool keyWaiting() override {
    if (!pending_.empty()) return true;
    return byteWithin(0) && readByte();
  }

 private:
  int take(DecodedKey decoded) {
    pending_.erase(0, static_cast<std::size_t>(decoded.length));
    int key = decoded.key;
    if (plain_ && key == key::kLineFeed) {
      bool afterReturn = lastKey_ == key::kReturn;
      lastKey_ = key;
      if (afterReturn) return readKey();  // CR LF is one RETURN
      return key::kReturn;
    }
    lastKey_ = key;
    return key;
  }
  bool byteWithin(int milliseconds) {
    if (ended_) return false;
    struct pollfd p = {fd_, POLLIN, 0};
    int n;
    do n = ::poll(&p, 1, milliseconds);
    while (n < 0 && errno == EINTR);
    return n > 0;
  }
  bool readByte() {
    if (ended_) return false;
    char c;
    ssize_t n;
    do n = ::read(fd_, &c, 1);
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    pending_ += c;
    return true;
  }

  int fd_;
  bool plain_;
  bool ended_ = false;
  int lastKey_ = 0;
  std::string pending_;
};

// Mirrors the model with ANSI sequences: changed cells only, one write per refresh.
class AnsiMirror : public ScreenMirror {
 public:
  explicit AnsiMirror(int fd) : fd_(fd) {}

  void refresh(const ScreenModel& screen) override {
    if (drawn_ && screen.version() == version_) return;
    std::string out = "\x1b[?25l";
    if (!drawn_) out += "\x1b[H\x1b[2J";
    for (int r = 1; r <= kScreenRows; ++r) drawRow(screen, r, out);
    char place[32];
    int column = screen.column() > kScreenColumns ? kScreenColumns : screen.column();
    std::snprintf(place, sizeof place, "\x1b[%d;%dH\x1b[?25h", screen.row(), column);
    out += place;
    writeAll(fd_, out);
    drawn_ = true;
    version_ = screen.version();
  }

  void beep() override { writeAll(fd_, "\a"); }

  void close(const ScreenModel& screen, bool handingOff) override {
    refresh(screen);
    if (!handingOff && screen.column() > 1) writeAll(fd_, "\r\n");
  }

 private:
  void drawRow(const ScreenModel& screen, int r, std::string& out) {
    std::string row = screen.rowText(r);
    std::string& old = shown_[r - 1];
    if (drawn_ && row == old) return;
    char place[24];
    std::snprintf(place, sizeof place, "\x1b[%d;1H", r);
    out += place;
    out += cp437ToUtf8(row);
    old = row;
  }

  int fd_;
  bool drawn_ = false;
  std::uint64_t version_ = 0;
  std::string shown_[kScreenRows];
};

// Without a terminal: each completed screen line as a plain text line.
class PlainMirror : public ScreenMirror {
 public:
  explicit PlainMirror(int fd) : fd_(fd) {}

  void refresh(const ScreenModel& screen) override {
    const auto& lines = screen.transcript();
    std::size_t dropped = screen.transcriptDropped();
    std::string out;
    if (written_ < dropped) written_ = dropped;
    for (; written_ - dropped < lines.size(); ++written_)
      out += cp437ToUtf8(lines[written_ - dropped]) + "\n";
    writeAll(fd_, out);
  }

  void beep() override {}

  void close(const ScreenModel& screen, bool handingOff) override {
    refresh(screen);
    if (!handingOff && screen.lineOpen())
      writeAll(fd_, cp437ToUtf8(screen.trimmedRow(screen.row())) + "\n");
  }

 private:
  int fd_;
  std::size_t written_ = 0;  // lines written, counted from the start of the run
};

bool largeEnough(int fd, int& columns, int& rows) {
  struct winsize size {};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return true;
  columns = size.ws_col;
  rows = size.ws_row;
  return columns >= kScreenColumns && rows >= kScreenRows;
}

}  // namespace

std::unique_ptr<Keyboard> makeFdKeyboard(int fd, bool plain) {
  return std::make_unique<FdKeyboard>(fd, plain);
}
std::unique_ptr<ScreenMirror> makeAnsiMirror(int fd) { return std::make_unique<AnsiMirror>(fd); }
std::unique_ptr<ScreenMirror> makePlainMirror(int fd) { return std::make_unique<PlainMirror>(fd); }

void restoreTerminal() {
  if (!gRaw) return;
  gRaw = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &gSaved);
  writeAll(STDOUT_FILENO, "\x1b[?25h");
}

TerminalSession openTerminalSession() {
  TerminalSession session;
  bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  if (!terminal) {
    session.keyboard = makeFdKeyboard(STDIN_FILENO, true);
    session.mirror = makePlainMirror(STDOUT_FILENO);
    return session;
  }
  int columns = 0, rows = 0;
  if (!largeEnough(STDOUT_FILENO, columns, rows)) {
    std::fprintf(stderr,
                 "This program needs a screen of at least 80 columns by 25 rows; "
                 "this terminal has %d columns by %d rows. Please enlarge it and start again.\n",
                 columns, rows);
    return session;
  }
  enterRawMode();
  session.keyboard = makeFdKeyboard(STDIN_FILENO, false);
  session.mirror = makeAnsiMirror(STDOUT_FILENO);
  return session;
}

}  // namespace zorp
